#pragma once
// A wizard window over a test installation folder, with dialogs that a test answers in place of
// a person, and helpers to find controls and walk the pages.
#include "WizardInstallation.h"

#include "wizard/ui/DialogService.h"
#include "wizard/ui/TfWizard.h"

#include <QAbstractButton>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

// Test failures show Qt texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{' << texts.join(QStringLiteral("\", \"")).toStdString() << '}';
}

namespace varnolt::wizard::ui::test {

using wizard::test::Installation;
using wizard::test::TempFolder;

// Records every dialog; questions take their answers from `answers` (No when none is left).
class RecordingDialogs : public DialogService {
public:
    std::deque<bool> answers;
    std::deque<std::optional<QString>> chosenPaths;
    bool propertiesShown = false;
    QStringList confirmations, warnings, informations, errors, informationDetails;
    QStringList propertiesAsked;

    bool Confirm(const QString& text) override;
    void Warn(const QString& text) override { warnings << text; }
    void Inform(const QString& text, const QString& details = {}) override {
        informations << text;
        informationDetails << details;
    }
    void ShowError(const QString& text) override { errors << text; }
    std::optional<QString> ChooseFolder(const QString& start) override;
    std::optional<QString> ChooseFile(const QString& title, const QString& filter, const QString& initialFolder) override;
    bool ShowFolderProperties(const QString& folder) override {
        propertiesAsked << folder;
        return propertiesShown;
    }
};

class WizardWindowTest : public testing::Test {
protected:
    // The window in the language of `languageCode` (LangCode.ini beside the program).
    void open(int languageCode = 0);
    void SetUp() override { open(0); }

    template <typename T = QWidget>
    T* find(const char* name) const {
        T* control = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void click(const char* name);
    void next() { click("bNext"); }
    void prior() { click("bPrior"); }
    QString pageName() const { return window->currentPageName(); }
    // A text of the window's language file.
    QString text(const char* section, const char* key) const;
    // From PageIntro to PageConfirm with the repository `repository` (skipping the list page).
    void walkToConfirm(const std::string& repository);

    Installation installation;
    TempFolder place;
    RecordingDialogs dialogs;
    std::unique_ptr<TfWizard> window;
    int languageCode = 0;
};

// Answers the next modal dialog of type T that opens, once the event loop runs.
template <typename T, typename Answer>
void answerNextDialog(Answer answer);

} // namespace varnolt::wizard::ui::test

#include <QApplication>
#include <QTimer>

namespace varnolt::wizard::ui::test {

template <typename T, typename Answer>
void answerNextDialog(Answer answer) {
    QTimer::singleShot(0, [answer] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

} // namespace varnolt::wizard::ui::test
