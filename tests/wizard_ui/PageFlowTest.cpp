// The page flow: Next and Previous on every page, the slide, the point of no return, the close
// confirmation, the finish caption, the texts and title pictures of both languages.
#include "WizardWindowFixture.h"

#include "wizard/ui/QtText.h"
#include "wizard/ui/TMemo.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace varnolt::wizard::ui::test {
namespace {

// One parameterised walk. The two radio answers decide whether PageConfRecenseur and PageScript
// appear, and the page names expect each case.
struct Walk {
    const char* name;
    bool specialSoftware;  // rbLogicielOui
    bool scriptPage;       // rbOuiScriptDemarrage
    QStringList forward;   // the pages Next reaches from PageIntro
    QStringList backAfterPreparation;  // the pages Previous reaches from PageFin
};

// With No, Next skips PageConfRecenseur and PageScript; with Yes both appear. So forward holds 7
// or 9 pages and backAfterPreparation 2 or 3.
const Walk kWalks[] = {
    {"answers No", false, false,
     {"PageRepPart", "PageExplRecenseur", "PageImport", "PageConfirm", "PageTerminer", "PageMethode", "PageFin"},
     {"PageMethode", "PageTerminer"}},
    {"answers Yes", true, true,
     {"PageRepPart", "PageExplRecenseur", "PageConfRecenseur", "PageImport", "PageConfirm", "PageTerminer",
      "PageMethode", "PageScript", "PageFin"},
     {"PageScript", "PageMethode", "PageTerminer"}},
};

class PageFlowWalk : public WizardWindowTest, public testing::WithParamInterface<Walk> {};

TEST_P(PageFlowWalk, NextAndPreviousFollowThePageTables) {
    const Walk& walk = GetParam();
    // Both buttons of each pair are set explicitly, so the walk does not rest on the default check
    // state.
    find<QRadioButton>("rbLogicielOui")->setChecked(walk.specialSoftware);
    find<QRadioButton>("rbLogicielNon")->setChecked(!walk.specialSoftware);
    find<QRadioButton>("rbOuiScriptDemarrage")->setChecked(walk.scriptPage);
    find<QRadioButton>("rbNonScriptDemarrage")->setChecked(!walk.scriptPage);
    // A valid path lets Next leave PageRepPart; with an empty path the page stays.
    find<QLineEdit>("eEmplacement")->setText(qtPath(place.path()));

    // Before the preparation, Previous retraces Next's steps back to PageIntro.
    QStringList reached;
    for (int i = 0; i < 4; ++i) {
        next();
        reached << pageName();
    }
    QStringList back;
    for (int i = 0; i < 4; ++i) {
        prior();
        back << pageName();
    }
    // For No, the first four Next pages are PageRepPart, PageExplRecenseur, PageImport and
    // PageConfirm. Four Previous clicks must then give PageImport, PageExplRecenseur, PageRepPart
    // and PageIntro.
    QStringList expectedBack = walk.forward.mid(0, 3);
    std::reverse(expectedBack.begin(), expectedBack.end());
    expectedBack << QStringLiteral("PageIntro");
    EXPECT_EQ(reached, walk.forward.mid(0, 4));
    EXPECT_EQ(back, expectedBack);

    reached.clear();
    // This second loop starts from PageIntro again and goes on past the preparation on PageConfirm
    // to PageFin.
    while (pageName() != QLatin1String("PageFin")) {
        next();
        reached << pageName();
        // Bounds the loop: if PageFin is never reached, the test stops after forward.size() steps
        // and prints the information messages that may say why.
        ASSERT_LE(reached.size(), walk.forward.size()) << dialogs.informations.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(reached, walk.forward);
    back.clear();
    // Previous from PageFin must stop at PageTerminer, the page that keeps no way back once the
    // preparation has run.
    for (int i = 0; i < walk.backAfterPreparation.size(); ++i) {
        prior();
        back << pageName();
    }
    EXPECT_EQ(back, walk.backAfterPreparation);
    EXPECT_FALSE(find("bPrior")->isVisible()) << "PageTerminer after the preparation has no way back";
}

// Names the two instances Yes and No after specialSoftware.
INSTANTIATE_TEST_SUITE_P(Answers, PageFlowWalk, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<Walk>& info) { return info.param.specialSoftware ? "Yes" : "No"; });

// CurrentPage counts from 1 on PageIntro, and Previous there starts no slide.
TEST_F(WizardWindowTest, PreviousOnTheFirstPageDoesNothing) {
    int slideSteps = 0;
    window->setSlideObserver([&](int) { ++slideSteps; });
    prior();
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(slideSteps, 0);
    EXPECT_TRUE(find("PageIntro")->isVisible());
}

// The observer receives the arriving page's left edge at each slide step: 58 steps from 176 + 570
// = 746 down to 176.
TEST_F(WizardWindowTest, TheSlideTakes58StepsAndEndsAtPageBaseLeft) {
    std::vector<int> lefts;
    window->setSlideObserver([&](int left) { lefts.push_back(left); });
    next();
    ASSERT_EQ(lefts.size(), 58u);
    EXPECT_EQ(lefts.front(), window->PageBaseLeft() + 570);
    EXPECT_EQ(lefts.back(), window->PageBaseLeft());
    EXPECT_EQ(window->PageBaseLeft(), 176);
    EXPECT_EQ(find("PageRepPart")->geometry(), QRect(176, 88, 555, 393));
    EXPECT_FALSE(find("PageIntro")->isVisible());
}

// The observer runs at every step. Ligne2 on the arriving page must be hidden at each one,
// LigneRecenseur on an uninvolved page must stay shown, and Ligne2 must be visible again once the
// slide ends.
TEST_F(WizardWindowTest, DecorationsAreHiddenOnlyDuringTheSlide) {
    std::vector<bool> separatorShown, keptShown;
    window->setSlideObserver([&](int) {
        separatorShown.push_back(window->findChild<QWidget*>(QStringLiteral("Ligne2"))->isVisibleTo(find("PageRepPart")));
        keptShown.push_back(window->findChild<QWidget*>(QStringLiteral("LigneRecenseur"))->isVisibleTo(find("PageMethode")));
    });
    next();
    EXPECT_EQ(std::count(separatorShown.begin(), separatorShown.end(), true), 0);
    EXPECT_EQ(std::count(keptShown.begin(), keptShown.end(), false), 0);
    EXPECT_TRUE(find("Ligne2")->isVisible());
}

// Next and Previous clicks sent from inside the first slide step must be dropped, so the window
// ends on PageRepPart, one page after PageIntro.
TEST_F(WizardWindowTest, ClicksDuringAStepAreLost) {
    bool clicked = false;
    window->setSlideObserver([&](int) {
        if (clicked) return;
        clicked = true;
        QTest::mouseClick(find<QPushButton>("bNext"), Qt::LeftButton);  // the second click of a double click
        QTest::mouseClick(find<QPushButton>("bPrior"), Qt::LeftButton);
    });
    next();
    // Lets any events those clicks queued run before the page is checked.
    QTest::qWait(20);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(pageName(), QStringLiteral("PageRepPart"));
}

// The second Next, with no path typed, must stay on the page and show EtatPasSelectionne in red.
TEST_F(WizardWindowTest, EmptyPathKeepsTheRepositoryPageWithTheStateInRed) {
    next();
    next();
    EXPECT_EQ(pageName(), QStringLiteral("PageRepPart"));
    auto* state = find<QLabel>("lEtat");
    EXPECT_EQ(state->text(), text("RepPart", "EtatPasSelectionne"));
    EXPECT_EQ(state->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(find<QLineEdit>("eEmplacement")->text().isEmpty());
}

TEST_F(WizardWindowTest, CloseAsksUntilThePreparationRan) {
    // The fake dialogs answer No to the first question, so the window stays open.
    dialogs.answers = {false};
    window->close();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(dialogs.confirmations.size(), 1);
    // The question joins two texts with two carriage returns.
    EXPECT_EQ(dialogs.confirmations[0], text("Msg", "ConfirmQuit") + QStringLiteral("\r\r") + text("Msg", "ConfirmQuit2"));

    walkToConfirm(place.path());
    next();
    ASSERT_EQ(pageName(), QStringLiteral("PageTerminer")) << dialogs.informations.join(QLatin1Char('|')).toStdString();
    // Once the preparation has run, closing no longer asks, so the confirmation count stays at 1.
    EXPECT_FALSE(window->closeConfirmationAttached());
    EXPECT_FALSE(find("bPrior")->isVisible());
    click("bClose");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogs.confirmations.size(), 1);
}

TEST_F(WizardWindowTest, CloseButtonClosesOnYes) {
    dialogs.answers = {true};
    click("bClose");
    EXPECT_FALSE(window->isVisible());
}

// After walkToConfirm, the first Next runs the preparation and reaches PageTerminer; the second
// reaches PageMethode.
TEST_F(WizardWindowTest, FinishCaptionOnTheLastPageOnly) {
    walkToConfirm(place.path());
    next();
    next();
    ASSERT_EQ(pageName(), QStringLiteral("PageMethode"));
    auto* nextButton = find<QPushButton>("bNext");
    const QString nextCaption = nextButton->text();
    EXPECT_EQ(nextCaption, text("Form", "bNext"));
    next();
    EXPECT_EQ(pageName(), QStringLiteral("PageFin"));
    // On PageFin, Next shows the bFinish caption without its icon; Previous restores both.
    EXPECT_EQ(nextButton->text(), text("Form", "bFinish"));
    EXPECT_TRUE(nextButton->icon().isNull());
    prior();
    EXPECT_EQ(pageName(), QStringLiteral("PageMethode"));
    EXPECT_EQ(nextButton->text(), nextCaption);
    EXPECT_FALSE(nextButton->icon().isNull());
    next();
    next();  // Next on PageFin closes without a question
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.confirmations.isEmpty());
}

// Fixed pixel geometry: the three buttons share top 481 and size 121x33, and both group boxes are
// 89 high.
TEST_F(WizardWindowTest, WindowGeometry) {
    EXPECT_EQ(window->size(), QSize(739, 521));
    EXPECT_EQ(find("bPrior")->geometry(), QRect(356, 481, 121, 33));
    EXPECT_EQ(find("bNext")->geometry(), QRect(479, 481, 121, 33));
    EXPECT_EQ(find("bClose")->geometry(), QRect(609, 481, 121, 33));
    EXPECT_EQ(find("iTitre")->pos(), QPoint(288, 16));
    EXPECT_EQ(find("gbLogicielManuel")->height(), 89);
    EXPECT_EQ(find("gbAssistantScript")->height(), 89);
}

// Giving the focus to an explanation memo must hand it on to bClose at once.
TEST_F(WizardWindowTest, ExplanationMemosPassTheFocusToClose) {
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    auto* memo = find<TMemo>("memoIntroExpl");
    memo->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), find("bClose"));
}

// The texts of each language, the list memos and the title picture of the language.
class WindowTexts : public WizardWindowTest, public testing::WithParamInterface<int> {
protected:
    // Opens the window in the language of the parameter, 0 or 1, and does not call
    // WizardWindowTest::SetUp.
    void SetUp() override { open(GetParam()); }
};

TEST_P(WindowTexts, TextsAndTitlePictureFollowTheLanguage) {
    EXPECT_EQ(window->windowTitle(), text("Form", "Caption"));
    EXPECT_EQ(find<QPushButton>("bPrior")->text(), text("Form", "bPrior"));
    EXPECT_EQ(find<QLabel>("lEtat")->text(), text("RepPart", "EtatPasSelectionne"));
    EXPECT_EQ(find<QGroupBox>("gbImport")->title(), text("Import", "Question"));
    EXPECT_EQ(find<QLineEdit>("eDirImport")->text(), text("Import", "DirImport"));
    EXPECT_EQ(find<TMemo>("memoRepPartExpl")->toPlainText(), text("RepPart", "Explication"));
    // Each list memo holds five lines: Explication2, a line of one space, then Explication22 to
    // Explication24 of its section.
    for (const auto& [memo, section] : {std::pair{"memoIntroExpl2", "Intro"}, std::pair{"memoTerminerExpl2", "Terminer"}})
        EXPECT_EQ(find<TMemo>(memo)->lines(),
                  (QStringList{text(section, "Explication2"), QStringLiteral(" "), text(section, "Explication22"),
                               text(section, "Explication23"), text(section, "Explication24")}));
    // iTitre shows only for language 0 and iTitreEn only for language 1.
    EXPECT_EQ(find("iTitre")->isVisible(), GetParam() == 0);
    EXPECT_EQ(find("iTitreEn")->isVisible(), GetParam() == 1);
}

// Names the instances French for 0 and English for 1.
INSTANTIATE_TEST_SUITE_P(Languages, WindowTexts, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param == 1 ? "English" : "French"; });

} // namespace
} // namespace varnolt::wizard::ui::test
