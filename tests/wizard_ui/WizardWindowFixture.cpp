/*
 * Implements the recorded dialogs and the window helpers declared in the fixture header.
 * RecordingDialogs answers each question from the front of its queues and falls back to "no" or
 * "nothing picked" once a queue is empty. open() writes LangCode.ini before it builds a new
 * TfWizard, so the new window starts in that language. The same code is kept in languageCode,
 * which lets text() look up the texts the window shows. click() and walkToConfirm() press real
 * buttons through QTest.
 */
#include "WizardWindowFixture.h"

#include "shared/Language.h"
#include "wizard/ui/QtText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace varnolt::wizard::ui::test {

// Every question is recorded, even when no answer is left, and an empty queue answers false.
bool RecordingDialogs::Confirm(const QString& text) {
    confirmations << text;
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

// The front entry is read before it is popped. An empty entry is still used up, and means the
// choice was cancelled.
std::optional<QString> RecordingDialogs::ChooseFolder(const QString&) {
    if (chosenPaths.empty()) return std::nullopt;
    const bool chosen = chosenPaths.front().has_value();
    const QString path = chosenPaths.front().value_or(QString());
    chosenPaths.pop_front();
    if (!chosen) return std::nullopt;
    return path;
}

// Ignores its arguments and draws from the same chosenPaths queue as ChooseFolder.
std::optional<QString> RecordingDialogs::ChooseFile(const QString&, const QString&, const QString&) {
    return ChooseFolder(QString());
}

// The file is written before the window is built so that the new window reads the code. The reset
// destroys the old window before the new one is created.
void WizardWindowTest::open(int code) {
    languageCode = code;
    wizard::test::writeFile(installation.W() + "LangCode.ini", "[LangCode]\r\nLangCode=" + std::to_string(code) + "\r\n");
    window.reset();
    window = std::make_unique<TfWizard>(WizardWindowOptions{installation.W(), 0}, dialogs);
    window->show();
}

// Stops the test on a hidden button, which a mouse click would not reach.
void WizardWindowTest::click(const char* name) {
    auto* button = find<QAbstractButton>(name);
    ASSERT_TRUE(button->isVisible()) << name;
    // A radio button or check box answers on its indicator and text, at its left end.
    const bool indicator = qobject_cast<QRadioButton*>(button) != nullptr || qobject_cast<QCheckBox*>(button) != nullptr;
    // Radio buttons and check boxes are clicked at x=8, on their indicator. Other buttons are
    // clicked at their centre.
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator ? QPoint(8, button->height() / 2) : QPoint());
}

// Loads the language file again on each call, using the code of the last open().
QString WizardWindowTest::text(const char* section, const char* key) const {
    return qtText(TLanguage(languageFolder(installation.W()), languageCode).lookup(section, key));
}

// Four presses of Next, with the repository path typed on the second page, must land on
// PageConfirm.
void WizardWindowTest::walkToConfirm(const std::string& repository) {
    next();
    find<QLineEdit>("eEmplacement")->setText(qtPath(repository));
    next();
    next();
    next();
    ASSERT_EQ(pageName(), QStringLiteral("PageConfirm"));
}

} // namespace varnolt::wizard::ui::test
