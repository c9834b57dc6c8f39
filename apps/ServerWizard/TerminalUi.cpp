/*
 * Implements WizardUi for a terminal. Every text goes through terminalText, and questions are
 * never asked: Confirm prints the question with the flags' answer and returns it. When drawBar_ is
 * set, progress is redrawn in place on one line with "\r". barShown_ marks that line as open, and
 * the messages call endBarLine first so they start on a line of their own.
 */
#include "TerminalUi.h"

#include "shared/Cp1252.h"

namespace varnolt::serverwizard {
namespace {

constexpr int kBarWidth = 30;

} // namespace

std::string terminalText(const std::string& ansiText) {
    std::string text;
    for (std::size_t i = 0; i < ansiText.size(); ++i) {
        const char c = ansiText[i];
        // A CR followed by LF is dropped and a lone CR becomes LF, so "a\r\nb\rc" becomes
        // "a\nb\nc" before conversion to UTF-8.
        if (c == '\r' && i + 1 < ansiText.size() && ansiText[i + 1] == '\n') continue;
        text += c == '\r' ? '\n' : c;
    }
    return ansiToUtf8(text);
}

TerminalUi::TerminalUi(bool answerYes, std::string answer, std::FILE* out, bool drawBar)
    : answerYes_(answerYes), answer_(std::move(answer)), out_(out), drawBar_(drawBar) {}

bool TerminalUi::Confirm(const std::string& text) {
    endBarLine();
    std::fprintf(out_, "%s %s\n", terminalText(text).c_str(), terminalText(answer_).c_str());
    return answerYes_;
}

void TerminalUi::Warn(const std::string& text) {
    warned_ = true;
    endBarLine();
    std::fprintf(out_, "%s\n", terminalText(text).c_str());
}

void TerminalUi::Inform(const std::string& text) {
    endBarLine();
    std::fprintf(out_, "%s\n", terminalText(text).c_str());
}

void TerminalUi::ProgressShow(const std::string& caption) {
    percent_ = 0;
    std::fprintf(out_, "%s\n", terminalText(caption).c_str());
}

void TerminalUi::ProgressFile(const std::string& text) {
    file_ = terminalText(text);
    // Without a bar, each file name is printed on its own line.
    if (drawBar_) return drawBar();
    std::fprintf(out_, "%s\n", file_.c_str());
}

void TerminalUi::ProgressPosition(int percent) {
    percent_ = percent;
    if (drawBar_) drawBar();
}

void TerminalUi::ProgressHide() { endBarLine(); }

void TerminalUi::drawBar() {
    // For example, 50 percent fills 50 * 30 / 100 = 15 of the 30 cells with '#'.
    const int filled = percent_ * kBarWidth / 100;
    // "\r" returns to the start of the line, and "\x1b[K" erases what is left of a longer, earlier
    // file name.
    std::fprintf(out_, "\r[%s%s] %3d%%  %s\x1b[K", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kBarWidth - filled), '.').c_str(), percent_, file_.c_str());
    std::fflush(out_);
    barShown_ = true;
}

void TerminalUi::endBarLine() {
    if (!barShown_) return;
    std::fprintf(out_, "\n");
    barShown_ = false;
}

} // namespace varnolt::serverwizard
