/*
 * Checks CheckRepositoryState and its helpers against folders prepared in a fresh TempFolder for
 * each case. A parameter table maps folder contents to the expected state, the expected label and
 * whether allowsNext accepts that state. Separate tests cover an empty path, adding the trailing
 * delimiter, creating a missing folder after the RecordingUi confirmation, and a version value
 * that is not a number. As the expected strings show, labels are bracketed keys, followed by the
 * displayed versions when a version is found. ReadRepositoryVersion, VersionDisplay and
 * IsDirectoryEmpty are also checked directly.
 */
#include "WizardTestSupport.h"

#include "shared/Errors.h"
#include "wizard/RepositoryState.h"

#include <gtest/gtest.h>

#include <functional>

namespace varnolt::wizard::test {
namespace {

// One table row: name becomes the gtest case name, prepare fills the empty temporary folder before
// the check, and the last three fields are the expected state, label and allowsNext answer.
struct StateCase {
    const char* name;
    std::function<void(const TempFolder&)> prepare;
    RepositoryState state;
    std::string label;
    bool nextAllowed;
};

// Writes a Version.ini whose [Info] section holds VersionMineure=value with CRLF line ends, which
// is the shape the version cases below need.
void versionFile(const TempFolder& folder, const std::string& value) {
    writeFile(folder / "Version.ini", "[Info]\r\nVersionMineure=" + value + "\r\n");
}

class RepositoryStateTable : public testing::TestWithParam<StateCase> {};

// Every table case runs on an existing folder, so none may ask for a confirmation; only the
// missing-folder tests further down expect a prompt.
TEST_P(RepositoryStateTable, StateAndLabel) {
    const StateCase& c = GetParam();
    TempFolder folder;
    c.prepare(folder);
    RecordingUi ui;
    const RepositoryCheck check = CheckRepositoryState(folder.path(), KeyTexts(), ui);
    EXPECT_EQ(check.state, c.state);
    EXPECT_EQ(check.label, c.label);
    EXPECT_EQ(allowsNext(check.state), c.nextAllowed);
    EXPECT_TRUE(ui.confirmations.empty());
}

const StateCase kStateCases[] = {
    {"EmptyFolder", [](const TempFolder&) {}, RepositoryState::EtatVide, "[RepPart/EtatVide]", true},
    {"UnrelatedFile", [](const TempFolder& f) { writeFile(f / "notes.txt", "x"); }, RepositoryState::EtatInconnu,
     "[RepPart/EtatInconnu]", true},
    {"SubfolderOnly", [](const TempFolder& f) { writeFile(f / "NetDB/x.db", "x"); }, RepositoryState::EtatInconnu,
     "[RepPart/EtatInconnu]", true},
    {"ConfigIniAlone", [](const TempFolder& f) { writeFile(f / "Config.ini", "[x]\r\n"); }, RepositoryState::Etat24,
     "[RepPart/Etat24]", true},
    {"ConfigIniUpperCase", [](const TempFolder& f) { writeFile(f / "CONFIG.INI", ""); }, RepositoryState::Etat24,
     "[RepPart/Etat24]", true},
    {"VersionIniWithoutKey", [](const TempFolder& f) { writeFile(f / "Version.ini", "[Info]\r\nAutre=1\r\n"); },
     RepositoryState::Etat24, "[RepPart/Etat24]", true},
    {"Version2500", [](const TempFolder& f) { versionFile(f, "2500"); }, RepositoryState::EtatInferieur,
     "[RepPart/EtatInferieur] 2.7.0.0. (2.5.0.0)", true},
    {"Version2700", [](const TempFolder& f) { versionFile(f, "2700"); }, RepositoryState::EtatEgal,
     "[RepPart/EtatEgal] 2.7.0.0", true},
    {"Version2800", [](const TempFolder& f) { versionFile(f, "2800"); }, RepositoryState::EtatSuperieur,
     "[RepPart/EtatSuperieur] 2.7.0.0. (2.8.0.0)", false},
    {"Version270ThreeDigits", [](const TempFolder& f) { versionFile(f, "270"); }, RepositoryState::EtatInferieur,
     "[RepPart/EtatInferieur] 2.7.0.0. (2.7.0)", true},
    {"VersionIniLowerCaseWinsOverConfig",
     [](const TempFolder& f) {
         // File, section and key names match in any case, and Version.ini takes precedence over
         // Config.ini when both are present.
         writeFile(f / "version.ini", "[INFO]\r\nversionmineure=2700\r\n");
         writeFile(f / "Config.ini", "");
     },
     RepositoryState::EtatEgal, "[RepPart/EtatEgal] 2.7.0.0", true},
};

// The fourth argument names each case after StateCase::name, so a failure reads as
// States/RepositoryStateTable.StateAndLabel/Version2800.
INSTANTIATE_TEST_SUITE_P(States, RepositoryStateTable, testing::ValuesIn(kStateCases),
                         [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST(RepositoryState, EmptyPathIsNotSelectedAndTouchesNothing) {
    RecordingUi ui;
    const RepositoryCheck check = CheckRepositoryState("", KeyTexts(), ui);
    EXPECT_EQ(check.state, RepositoryState::EtatPasSelectionne);
    EXPECT_EQ(check.label, "[RepPart/EtatPasSelectionne]");
    // An empty path stays empty and is given no trailing delimiter, unlike the typed path in the
    // next test.
    EXPECT_EQ(check.path, "");
    EXPECT_FALSE(allowsNext(check.state));
    EXPECT_TRUE(ui.confirmations.empty());
}

TEST(RepositoryState, PathGetsItsTrailingDelimiter) {
    TempFolder folder;
    RecordingUi ui;
    std::string typed = folder.path();
    // Dropping the last character removes the trailing delimiter of the TempFolder path, and the
    // check must put it back so the result equals folder.path().
    typed.pop_back();
    EXPECT_EQ(CheckRepositoryState(typed, KeyTexts(), ui).path, folder.path());
}

TEST(RepositoryState, MissingFolderAnsweredNoIsNotExistsAndNotCreated) {
    TempFolder parent;
    RecordingUi ui;
    ui.confirmAnswer = false;
    // The depot folder does not exist yet, so the check asks once, with the CreateDir message.
    const RepositoryCheck check = CheckRepositoryState(parent / "depot", KeyTexts(), ui);
    EXPECT_EQ(check.state, RepositoryState::EtatNotExists);
    EXPECT_EQ(check.label, "[RepPart/EtatNotExists]");
    EXPECT_EQ(ui.confirmations, std::vector<std::string>{"[Msg/CreateDir]"});
    // A "no" answer leaves the file system untouched and the state blocks the Next step.
    EXPECT_FALSE(exists(parent / "depot"));
    EXPECT_FALSE(allowsNext(check.state));
}

TEST(RepositoryState, MissingFolderAnsweredYesIsCreatedEmpty) {
    TempFolder parent;
    RecordingUi ui;
    ui.confirmAnswer = true;
    const RepositoryCheck check = CheckRepositoryState(parent / "depot", KeyTexts(), ui);
    // A "yes" answer creates the folder, and it is then classified like any other empty folder,
    // with no warning shown.
    EXPECT_EQ(check.state, RepositoryState::EtatVide);
    EXPECT_TRUE(std::filesystem::is_directory(parent / "depot"));
    EXPECT_TRUE(ui.warnings.empty());
}

TEST(RepositoryState, OnlyOneLevelIsCreated) {
    TempFolder parent;
    RecordingUi ui;
    ui.confirmAnswer = true;
    // Only the last path level is created: because a is missing, creating a/b fails, one
    // ProblemCreation warning is shown, the state stays EtatNotExists and a is never created.
    const RepositoryCheck check = CheckRepositoryState(parent / "a/b", KeyTexts(), ui);
    EXPECT_EQ(check.state, RepositoryState::EtatNotExists);
    EXPECT_EQ(ui.warnings, std::vector<std::string>{"[Msg/ProblemCreation]"});
    EXPECT_FALSE(exists(parent / "a"));
}

TEST(RepositoryState, VersionThatIsNoNumberIsAConversionError) {
    TempFolder folder;
    // The value 2.7 is not an integer, so the check throws EConvertError instead of returning a
    // state.
    versionFile(folder, "2.7");
    RecordingUi ui;
    EXPECT_THROW(CheckRepositoryState(folder.path(), KeyTexts(), ui), EConvertError);
}

TEST(RepositoryState, ReadRepositoryVersionValues) {
    TempFolder folder;
    // Without either file the result is na. Config.ini alone gives 24, and once Version.ini is
    // added its value is returned as written, even though Config.ini is still there.
    EXPECT_EQ(ReadRepositoryVersion(folder.path()), "na");
    writeFile(folder / "Config.ini", "");
    EXPECT_EQ(ReadRepositoryVersion(folder.path()), "24");
    versionFile(folder, "2490");
    EXPECT_EQ(ReadRepositoryVersion(folder.path()), "2490");
}

TEST(RepositoryState, VersionDisplay) {
    const std::pair<const char*, const char*> cases[] = {
        {"2700", "2.7.0.0"}, {"2490", "2.4.9.0"}, {"270", "2.7.0"}, {"27001", "2.7.0.0"}, {"27", "2.7"}, {"", ""}};
    for (const auto& [value, shown] : cases) EXPECT_EQ(VersionDisplay(value), shown) << value;
}

TEST(RepositoryState, IsDirectoryEmpty) {
    TempFolder folder;
    EXPECT_TRUE(IsDirectoryEmpty(folder.path()));
    // A folder that does not exist counts as empty, while a single dot-file makes a folder not
    // empty.
    EXPECT_TRUE(IsDirectoryEmpty(folder / "missing/"));
    writeFile(folder / ".hidden", "");
    EXPECT_FALSE(IsDirectoryEmpty(folder.path()));
}

} // namespace
} // namespace varnolt::wizard::test
