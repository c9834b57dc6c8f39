// The repository page (state check, folder browser, properties button, open clients), the
// import page, and the preparation step with its failure report.
#include "WizardWindowFixture.h"

#include "wizard/ui/QtText.h"
#include "wizard/ui/TfrmProgress.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace varnolt::wizard::ui::test {
namespace {

using wizard::test::exists;
using wizard::test::writeFile;

class RepositoryPageTest : public WizardWindowTest {
protected:
    // Every test here starts on PageRepPart, one Next after PageIntro.
    void SetUp() override {
        WizardWindowTest::SetUp();
        next();
    }
    // Types the path and presses Next, which is where the folder gets checked.
    void leaveWith(const std::string& path) {
        find<QLineEdit>("eEmplacement")->setText(qtPath(path));
        next();
    }
    QLabel* state() { return find<QLabel>("lEtat"); }
    // A refusal shows the state label in red, and the tests use that colour to tell that the page
    // was blocked.
    bool stateIsRed() { return state()->palette().color(QPalette::WindowText) == QColor(Qt::red); }
};

// One folder layout. versionFile is the content of Version.ini, configFile adds an empty
// Config.ini, stateKey and suffix give the expected label, and leaves says whether Next moves on.
struct VersionCase {
    const char* name;
    const char* versionFile;  // nullptr: no Version.ini
    bool configFile;
    const char* stateKey;
    const char* suffix;
    bool leaves;
};

const VersionCase kVersionCases[] = {
    {"Unrelated", nullptr, false, "EtatInconnu", "", true},
    {"Config24", nullptr, true, "Etat24", "", true},
    {"Older", "[Info]\r\nVersionMineure=2500\r\n", false, "EtatInferieur", " 2.7.0.0. (2.5.0.0)", true},
    {"Same", "[Info]\r\nVersionMineure=2700\r\n", false, "EtatEgal", " 2.7.0.0", true},
    {"Newer", "[Info]\r\nVersionMineure=2800\r\n", false, "EtatSuperieur", " 2.7.0.0. (2.8.0.0)", false},
};

class RepositoryVersions : public RepositoryPageTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(RepositoryVersions, StateLabelAndNext) {
    const VersionCase& c = GetParam();
    // A stray file keeps the folder from being empty; an empty folder gives EtatVide instead, as
    // the browser test shows.
    writeFile(place / "notes.txt", "x");
    if (c.versionFile) writeFile(place / "Version.ini", c.versionFile);
    if (c.configFile) writeFile(place / "Config.ini", "");
    // place.path() ends with a delimiter; dropping it checks that the page adds it back.
    const std::string withoutDelimiter = place.path().substr(0, place.path().size() - 1);
    leaveWith(withoutDelimiter);
    EXPECT_EQ(state()->text(), text("RepPart", c.stateKey) + QLatin1String(c.suffix));
    EXPECT_EQ(find<QLineEdit>("eEmplacement")->text(), qtPath(place.path())) << "the trailing delimiter is added";
    EXPECT_EQ(pageName(), c.leaves ? QStringLiteral("PageExplRecenseur") : QStringLiteral("PageRepPart"));
    EXPECT_EQ(stateIsRed(), !c.leaves);
}

INSTANTIATE_TEST_SUITE_P(Versions, RepositoryVersions, testing::ValuesIn(kVersionCases),
                         [](const testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

TEST_F(RepositoryPageTest, MissingFolderIsCreatedOnlyOnYes) {
    // No to the creation question leaves the folder uncreated and the page in place, showing
    // EtatNotExists in red.
    dialogs.answers = {false};
    leaveWith(place / "depot");
    EXPECT_EQ(dialogs.confirmations, QStringList{text("Msg", "CreateDir")});
    EXPECT_EQ(state()->text(), text("RepPart", "EtatNotExists"));
    EXPECT_TRUE(stateIsRed());
    EXPECT_EQ(pageName(), QStringLiteral("PageRepPart"));
    EXPECT_FALSE(exists(place / "depot"));

    // The next Next asks again; Yes creates the folder and moves on.
    dialogs.answers = {true};
    next();
    EXPECT_TRUE(exists(place / "depot"));
    EXPECT_EQ(pageName(), QStringLiteral("PageExplRecenseur"));
}

TEST_F(RepositoryPageTest, FolderBrowserReplacesThePathAndChecksIt) {
    // The browser answers are used in order. nullopt stands for a cancelled browser; the second
    // answer picks the folder, which is checked at once.
    dialogs.chosenPaths = {std::nullopt, qtPath(place.path())};
    window->bSelectDirClick();
    EXPECT_TRUE(find<QLineEdit>("eEmplacement")->text().isEmpty()) << "a cancelled browser changes nothing";
    window->bSelectDirClick();
    EXPECT_EQ(find<QLineEdit>("eEmplacement")->text(), qtPath(place.path()));
    EXPECT_EQ(state()->text(), text("RepPart", "EtatVide"));
}

TEST_F(RepositoryPageTest, PropertiesButton) {
    // With an empty path, the button only turns the state red and asks for no properties view.
    click("bPropriete");
    EXPECT_TRUE(stateIsRed());
    EXPECT_TRUE(dialogs.propertiesAsked.isEmpty());

    find<QLineEdit>("eEmplacement")->setText(qtPath(place.path()));
    click("bPropriete");
    EXPECT_EQ(dialogs.propertiesAsked, QStringList{qtPath(place.path())});
    // When the desktop shows no properties view, PasAccessProp is shown. With propertiesShown set,
    // no further message is added.
    EXPECT_EQ(dialogs.informations, QStringList{text("MSG", "PasAccessProp")});
    dialogs.propertiesShown = true;
    click("bPropriete");
    EXPECT_EQ(dialogs.informations.size(), 1) << "a view the desktop showed needs no message";
}

TEST_F(RepositoryPageTest, OpenClientsKeepThePage) {
    // PDOXUSRS.NET is held with a shared flock while the page is left, and Users.ini names station
    // PC07 and user marie.
    writeFile(place / "NetFile/PDOXUSRS.NET", "lock");
    writeFile(place / "Users.ini", "[1]\r\nNomPoste=PC07\r\nUtilisateur=marie\r\n");
    const int held = ::open((place / "NetFile/PDOXUSRS.NET").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_SH), 0);
    leaveWith(place.path());
    ::close(held);
    EXPECT_EQ(pageName(), QStringLiteral("PageRepPart"));
    // The message may come as an information or a warning, but exactly one must appear, naming the
    // station and the user.
    ASSERT_EQ(dialogs.informations.size() + dialogs.warnings.size(), 1);
    const QString shown = dialogs.informations.isEmpty() ? dialogs.warnings[0] : dialogs.informations[0];
    EXPECT_TRUE(shown.contains(QStringLiteral("-PC07") + text("TestClientOpen", "Msg2") + QStringLiteral("marie")))
        << shown.toStdString();
}

TEST_F(RepositoryPageTest, ListIsReloadedOnlyWhenThePathTextChanges) {
    // Writes a list of `rows` programs into the repository's Dozuvezad.ini, all with the same
    // path.
    const auto writeList = [&](int rows) {
        std::string file = "[ManualSoftwareCount]\r\nCount=" + std::to_string(rows) + "\r\n";
        for (int i = 1; i <= rows; ++i)
            file += "[ManualSoftware" + std::to_string(i) + "]\r\nName=P" + std::to_string(i) + "\r\nPath=C:\\p.exe\r\n";
        writeFile(place / "Dozuvezad.ini", file);
    };
    writeList(1);
    leaveWith(place.path());
    EXPECT_EQ(window->LastListPath(), qtPath(place.path()));
    EXPECT_EQ(window->softwareList().rowCount(), 1);
    writeList(2);
    // Previous then Next with the same path text does not reread the file, so the second row is
    // not seen.
    prior();
    next();
    EXPECT_EQ(window->softwareList().rowCount(), 1) << "same path text: the list stays as it was";
    prior();
    // An added delimiter names the same folder with a different text, and that reloads the list.
    leaveWith(place.path() + "/");  // the same folder under another text
    EXPECT_EQ(window->softwareList().rowCount(), 2);
}

TEST_F(RepositoryPageTest, ImportFolderMustHoldTables) {
    leaveWith(place.path());
    next();
    ASSERT_EQ(pageName(), QStringLiteral("PageImport"));
    TempFolder previous;
    find<QLineEdit>("eDirImport")->setText(qtPath(previous.path()));
    // rbNon is the starting answer, so the empty previous folder is not checked and PageConfirm
    // shows the repository path.
    next();  // rbNon: the folder is not looked at
    EXPECT_EQ(pageName(), QStringLiteral("PageConfirm"));
    EXPECT_EQ(find<QLabel>("eEmplacement2")->text(), qtPath(place.path()));
    prior();
    click("rbOui");
    next();
    EXPECT_EQ(pageName(), QStringLiteral("PageImport"));
    EXPECT_EQ(dialogs.warnings, QStringList{text("Msg", "NotExist")});
    // Any file at Tables/postes.db, even an empty one, is enough for rbOui.
    writeFile(previous / "Tables/postes.db", "");
    next();
    EXPECT_EQ(pageName(), QStringLiteral("PageConfirm"));
}

// The box is 89 high with the folder field disabled while rbNon holds, and 145 high with rbOui.
TEST_F(RepositoryPageTest, ImportAnswerGrowsAndShrinksTheImportBox) {
    auto* box = find<QGroupBox>("gbImport");
    auto* folder = find<QLineEdit>("eDirImport");
    EXPECT_EQ(box->height(), 89);
    EXPECT_FALSE(folder->isEnabled());
    window->GoToPage(true, 3);
    click("rbOui");
    QCoreApplication::processEvents();
    EXPECT_EQ(box->height(), 145);
    EXPECT_TRUE(folder->isEnabled());
    EXPECT_TRUE(find("bSelectDirImport")->isEnabled());
    window->GoToPage(true, 3);
    click("rbNonScriptDemarrage");  // the radio buttons of PageMethode leave the box as rbOui says
    EXPECT_EQ(box->height(), 145);
    window->GoToPage(false, 3);
    click("rbNon");
    EXPECT_EQ(box->height(), 89);
    EXPECT_FALSE(folder->isEnabled());
}

TEST_F(RepositoryPageTest, FailedPreparationStaysOnTheConfirmationPage) {
    ::unlink(installation.agentExe().c_str());
    leaveWith(place.path());
    next();
    next();
    ASSERT_EQ(pageName(), QStringLiteral("PageConfirm"));
    // The failure keeps PageConfirm and shows one ProblemCopy message naming the repository. The
    // close question stays attached, Previous stays visible and the progress window is hidden.
    next();
    EXPECT_EQ(pageName(), QStringLiteral("PageConfirm"));
    ASSERT_EQ(dialogs.informations.size(), 1);
    EXPECT_EQ(dialogs.informations[0],
              text("MSG", "ProblemCopy") + qtPath(place.path()) + text("MSG", "ProblemCopySuite"));
    EXPECT_TRUE(window->closeConfirmationAttached());
    EXPECT_TRUE(find("bPrior")->isVisible());
    EXPECT_FALSE(window->frmProgress()->isVisible());
}

// Success reaches PageTerminer. The progress window, titled Copie, is hidden again with its bar at
// 100, and the repository holds NetDB/Groupes.db and Version.ini.
TEST_F(RepositoryPageTest, PreparationShowsTheProgressWindowAndHidesItAfter) {
    leaveWith(place.path());
    next();
    next();
    next();
    ASSERT_EQ(pageName(), QStringLiteral("PageTerminer")) << dialogs.informations.join(QLatin1Char('|')).toStdString();
    TfrmProgress* progress = window->frmProgress();
    EXPECT_EQ(progress->windowTitle(), text("Progress", "Copie"));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->ProgressBar1()->value(), 100);
    EXPECT_TRUE(exists(place / "NetDB/Groupes.db"));
    EXPECT_TRUE(exists(place / "Version.ini"));
}

} // namespace
} // namespace varnolt::wizard::ui::test
