#pragma once
// The wizard's questions and progress on a terminal: confirmations are answered by the command
// line's flags, messages go to the error stream, and the copies draw a bar there.
#include "wizard/WizardUi.h"

#include <cstdio>
#include <string>
#include <utility>

namespace varnolt::serverwizard {

// Windows-1252 text as the terminal shows it: UTF-8, one line break for every CR, CR LF or LF.
std::string terminalText(const std::string& ansiText);

class TerminalUi : public wizard::WizardUi {
public:
    // `answer` is what a question is followed by: the answer the flags gave, in the run's language.
    TerminalUi(bool answerYes, std::string answer, std::FILE* out, bool drawBar);

    bool Confirm(const std::string& text) override;
    void Warn(const std::string& text) override;
    void Inform(const std::string& text) override;
    void ProgressShow(const std::string& caption) override;
    void ProgressFile(const std::string& text) override;
    void ProgressPosition(int percent) override;
    void ProgressHide() override;

    // Whether a warning was shown since the last call (it then already told what went wrong).
    bool takeWarned() { return std::exchange(warned_, false); }

private:
    void drawBar();
    void endBarLine();

    bool answerYes_;
    std::string answer_;
    std::FILE* out_;
    bool drawBar_;
    bool barShown_ = false;
    bool warned_ = false;
    int percent_ = 0;
    std::string file_;
};

} // namespace varnolt::serverwizard
