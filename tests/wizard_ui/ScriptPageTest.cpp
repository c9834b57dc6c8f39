// The script page: the lines for every choice, the share and drive panels, the optimisation label
// and the clipboard.
#include "WizardWindowFixture.h"

#include "wizard/ui/TMemo.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace varnolt::wizard::ui::test {
namespace {

// Each test starts on the script page, reached through GoToPage(true, 8). The ASSERT in SetUp
// stops the test if that jump lands on any other page.
class ScriptPageTest : public WizardWindowTest {
protected:
    void SetUp() override {
        WizardWindowTest::SetUp();
        window->GoToPage(true, 8);
        ASSERT_EQ(pageName(), QStringLiteral("PageScript"));
    }
    // Returns the memo's whole text, so each check compares every script line at once.
    QString lines() { return find<TMemo>("memoScript")->toPlainText(); }
};

// One combination of the two script choices, with the exact memo text it must give, written as
// UTF-8.
struct ScriptCase {
    bool duplicatedNames;
    bool optimise;
    const char* lines;
};

// All four pairs of the two flags. An optimised script has three lines: it sets COPYCMD, copies
// the program with XCOPY, then runs the local copy with the share folder as its argument. The
// spaces around /Mac are part of the expected text and are compared exactly.
const ScriptCase kScriptCases[] = {
    {false, false, R"("\\Serveur01\Zerarirozo\Dozuvezad.exe")"},
    {true, false, R"("\\Serveur01\Zerarirozo\Dozuvezad.exe" /Mac )"},
    {false, true,
     "SET COPYCMD=/Y\n" R"(XCOPY "\\Serveur01\Zerarirozo\Dozuvezad.exe" "c:\" /D)" "\n"
     R"(c:\Dozuvezad.exe "\\Serveur01\Zerarirozo\")"},
    {true, true,
     "SET COPYCMD=/Y\n" R"(XCOPY "\\Serveur01\Zerarirozo\Dozuvezad.exe" "c:\" /D)" "\n"
     R"(c:\Dozuvezad.exe  /Mac "\\Serveur01\Zerarirozo\")"},
};

class ScriptLines : public ScriptPageTest, public testing::WithParamInterface<ScriptCase> {};

// The page starts with unique names and no optimisation, so only the choices a case turns on are
// clicked. It then checks that sbCopy puts the memo text on the clipboard, and that rbUnique
// clears rbPasUnique.
TEST_P(ScriptLines, FourCombinations) {
    const ScriptCase& c = GetParam();
    if (c.duplicatedNames) click("rbPasUnique");
    if (c.optimise) click("cbOptimiser");
    EXPECT_EQ(lines(), QString::fromUtf8(c.lines));
    click("sbCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines());
    click("rbUnique");
    EXPECT_FALSE(find<QRadioButton>("rbPasUnique")->isChecked());
}

// Builds the test name from both flags, for example {true, false} gives "DuplicatedDirect".
INSTANTIATE_TEST_SUITE_P(Choices, ScriptLines, testing::ValuesIn(kScriptCases),
                         [](const testing::TestParamInfo<ScriptCase>& info) {
                             return std::string(info.param.duplicatedNames ? "Duplicated" : "Unique") +
                                    (info.param.optimise ? "Optimised" : "Direct");
                         });

// Only one panel is visible at a time. Typing the same path into eMap leaves the lines unchanged.
// With an empty server and share, the separators stay, and the line becomes four backslashes and
// the program name.
TEST_F(ScriptPageTest, MappedDriveShowsItsOwnPanel) {
    EXPECT_TRUE(find("pShare")->isVisible());
    EXPECT_FALSE(find("pMap")->isVisible());
    click("rbMap");
    EXPECT_FALSE(find("pShare")->isVisible());
    EXPECT_TRUE(find("pMap")->isVisible());
    EXPECT_EQ(lines(), QStringLiteral(R"("Z:\Zerarirozo\Dozuvezad.exe")"));
    find<QLineEdit>("eMap")->setText(QStringLiteral("Z:\\Zerarirozo\\"));
    EXPECT_EQ(lines(), QStringLiteral(R"("Z:\Zerarirozo\Dozuvezad.exe")"));
    click("rbShare");
    find<QLineEdit>("eServeur")->setText(QString());
    find<QLineEdit>("eShare")->setText(QString());
    EXPECT_EQ(lines(), QStringLiteral(R"("\\\\Dozuvezad.exe")"));
}

// The window must be active for the checkbox to take focus. A click on the label both toggles the
// box and focuses it. An optimised script has three lines, so it holds two newlines.
TEST_F(ScriptPageTest, OptimisationLabelTogglesTheBox) {
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QTest::mouseClick(find("lOptimiser"), Qt::LeftButton);
    auto* box = find<QCheckBox>("cbOptimiser");
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(lines().count(QLatin1Char('\n')), 2);
    QTest::mouseClick(find("lOptimiser"), Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
}

// Reopens the window with language code 1, and checks that the last line names Censagent.exe.
TEST_F(WizardWindowTest, EnglishLinesNameTheEnglishAgent) {
    open(1);
    EXPECT_TRUE(find<TMemo>("memoScript")->toPlainText().endsWith(QStringLiteral("\\Censagent.exe\"")));
}

} // namespace
} // namespace varnolt::wizard::ui::test
