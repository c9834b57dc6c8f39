/*
 * Drives runCommandLine in-process against a fixture Installation and captures its standard output
 * and its messages stream in two temporary files. Each test checks the exit code and the exact
 * printed lines, and for refusals also that nothing was created in the target folder. Expected
 * texts are looked up in the installation's French or English language file and converted from
 * CP1252 to UTF-8, so they compare directly with what the terminal gets. French is what a run
 * without --lang uses. The fixture's fake agent is what --prepare starts, so its FAKEAGENT.inv
 * file shows the agent ran.
 */
#include "WizardInstallation.h"

#include "Commands.h"
#include "shared/Cp1252.h"
#include "shared/Language.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace varnolt::serverwizard {
namespace {

using wizard::test::Installation;
using wizard::test::TempFolder;
using wizard::test::columnTexts;
using wizard::test::exists;
using wizard::test::writeFile;

// Rewinds first because writing left the stream at its end. Reads 4096-byte blocks until fread
// returns 0, so an empty stream gives an empty string.
std::string drain(std::FILE* stream) {
    std::rewind(stream);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) text.append(buffer, n);
    return text;
}

struct CliRun {
    int exitCode;
    std::string out;
    std::string messages;
};

class CommandLineTest : public testing::Test {
protected:
    // Both streams are tmpfiles so the output can be read back after runCommandLine returns. They
    // are drained before fclose, because closing a tmpfile removes it.
    CliRun run(const std::vector<std::string>& arguments) {
        std::FILE* out = std::tmpfile();
        std::FILE* messages = std::tmpfile();
        ProgramContext context{installation.W(), out, messages, false};
        const int code = runCommandLine(arguments, context);
        CliRun result{code, drain(out), drain(messages)};
        std::fclose(out);
        std::fclose(messages);
        return result;
    }
    // A text of the French language file, as the terminal shows it.
    std::string french(const char* section, const char* key) const { return text(0, section, key); }
    // Index 1 is English, just as french uses index 0; both go through text.
    std::string english(const char* section, const char* key) const { return text(1, section, key); }
    // Opens the language file from the installation's language folder on each call and converts
    // the CP1252 text to UTF-8, so expected strings match the output byte for byte.
    std::string text(int language, const char* section, const char* key) const {
        return ansiToUtf8(TLanguage(languageFolder(installation.W()), language).lookup(section, key));
    }

    Installation installation;
    TempFolder place;
};

TEST_F(CommandLineTest, ScriptLinesFromTheFlags) {
    const CliRun r = run({"--script", "--share", "SRV", "DATA", "--mac"});
    EXPECT_EQ(r.exitCode, kExitOk);
    // In C escapes this is "\\SRV\DATA\Dozuvezad.exe" in quotes: the share pair becomes a UNC
    // path, and --mac adds /Mac followed by a trailing space.
    EXPECT_EQ(r.out, "\"\\\\SRV\\DATA\\Dozuvezad.exe\" /Mac \n");
    // The lines name the agent the installation ships, whatever the language of the texts.
    const CliRun optimised = run({"--script", "--map", "Y:\\inv", "--optimise", "--lang", "en"});
    // With --optimise there are three lines: SET COPYCMD=/Y, an XCOPY of the agent to the root of
    // c: with /D, then the local copy run with the mapped folder as its quoted argument.
    EXPECT_EQ(optimised.out, "SET COPYCMD=/Y\nXCOPY \"Y:\\inv\\Dozuvezad.exe\" \"c:\\\" /D\nc:\\Dozuvezad.exe \"Y:\\inv\\\"\n");
}

TEST_F(CommandLineTest, LangOptionDoesNotReadTheLanguageChoiceFile) {
    // A run that reads this choice file fails, as the last check shows. The English run succeeding
    // therefore proves that --lang kept the file from being read.
    writeFile(installation.W() + "LangCode.ini", "[LangCode]\r\nLangCode=anglais\r\n");
    const CliRun inEnglish = run({"--script", "--lang", "en"});
    EXPECT_EQ(inEnglish.exitCode, kExitOk) << inEnglish.messages;
    EXPECT_NE(inEnglish.out.find(english("Script", "eServeur")), std::string::npos) << inEnglish.out;
    EXPECT_EQ(run({"--script"}).exitCode, kExitFailure);  // without --lang the choice file decides
}

TEST_F(CommandLineTest, ScriptDefaultsComeFromTheLanguageFile) {
    const CliRun r = run({"--script"});
    EXPECT_EQ(r.exitCode, kExitOk);
    // Without --share, the server and share names come from the eServeur and eShare keys of the
    // French Script section, and no /Mac follows.
    EXPECT_EQ(r.out, "\"\\\\" + french("Script", "eServeur") + "\\" + french("Script", "eShare") + "\\Dozuvezad.exe\"\n");
}

TEST_F(CommandLineTest, HelpAndUsageErrors) {
    const CliRun help = run({"--help"});
    EXPECT_EQ(help.exitCode, kExitOk);
    EXPECT_NE(help.out.find("--prepare <folder>"), std::string::npos);
    EXPECT_NE(help.out.find(french("CommandLine", "ExitCodes")), std::string::npos) << help.out;
    // Each case holds the arguments, the CommandLine key of the expected error and the subject
    // printed right after that text. An empty subject means the message ends just after the text.
    const struct {
        std::vector<std::string> arguments;
        const char* key;
        std::string subject;
    } cases[] = {
        {{"--script", "--yes"}, "ErrPrepareOnly", "--import, --yes"},
        {{"--prepare"}, "ErrValue", "--prepare"},
        {{"--bogus"}, "ErrUnknown", "--bogus"},
        {{"--script", "--lang", "de"}, "ErrLang", ""},
        {{"--script", "--share", "SRV"}, "ErrValue", "--share"},
        {{"--script", "--share", "A", "B", "--map", "Z:"}, "ErrShareMap", ""},
        {{"--import", "x"}, "ErrNoCommand", ""},
        {{"--help", "--version"}, "ErrExclusive", ""},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, kExitUsage) << c.key;
        // rfind at position 0 checks that the messages begin with the program name, the localised
        // error and its subject. Every usage error also prints the usage text that holds --prepare
        // <folder>.
        EXPECT_EQ(r.messages.rfind("ServerWizard: " + french("CommandLine", c.key) + c.subject + "\n", 0), 0u)
            << r.messages;
        EXPECT_NE(r.messages.find("--prepare <folder>"), std::string::npos);
    }
}

// A run speaks one language, its usage errors included, even when --lang comes after the error.
TEST_F(CommandLineTest, UsageErrorsSpeakTheLanguageAskedFor) {
    // --bogus comes before --lang, yet the error is in English, so the language is settled before
    // any usage error is printed.
    const CliRun r = run({"--bogus", "--lang", "en"});
    EXPECT_EQ(r.exitCode, kExitUsage);
    EXPECT_EQ(r.messages.rfind("ServerWizard: " + english("CommandLine", "ErrUnknown") + "--bogus\n", 0), 0u)
        << r.messages;
    EXPECT_NE(r.messages.find(english("CommandLine", "Usage")), std::string::npos);
    // The French usage text must be absent, so usage is not printed in both languages.
    EXPECT_EQ(r.messages.find(french("CommandLine", "Usage")), std::string::npos);
}

TEST_F(CommandLineTest, AnswersItsVersion) {
    const CliRun r = run({"--version"});
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_EQ(r.out, "ServerWizard 2.7.0.0\n");
}

// A file given where a folder is expected is told as such, and nothing is created.
TEST_F(CommandLineTest, AFileGivenAsAFolderIsToldAsSuch) {
    const std::string file = place / "notes.txt";
    writeFile(file, "a file");
    TempFolder previous;
    writeFile(previous / "Tables/postes.db", "");
    // The three places that take a folder are the --prepare target, the --import source and the
    // --repository of --script. Each given a file must fail with NotAFolder after the path, and
    // place/new must not appear even with --yes.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--prepare", file},
                                                      {"--prepare", place / "new", "--yes", "--import", file},
                                                      {"--script", "--repository", file}}) {
        const CliRun r = run(arguments);
        EXPECT_EQ(r.exitCode, kExitFailure) << arguments.back();
        EXPECT_NE(r.messages.find(file + french("CommandLine", "NotAFolder")), std::string::npos) << r.messages;
        EXPECT_FALSE(exists(place / "new"));
    }
}

TEST_F(CommandLineTest, MissingFolderIsCreatedOnlyWithYes) {
    const std::string repository = place / "depot";
    // Without --yes the missing folder is refused. The state text is printed, followed by the
    // create-folder question and the localised no, and the folder is not made.
    const CliRun refused = run({"--prepare", repository});
    EXPECT_EQ(refused.exitCode, kExitFailure);
    EXPECT_NE(refused.messages.find(french("RepPart", "EtatNotExists")), std::string::npos);
    EXPECT_NE(refused.messages.find(french("Msg", "CreateDir") + " " + french("CommandLine", "AnsweredNo")),
              std::string::npos)
        << "the answer is told in the run's language: " << refused.messages;
    EXPECT_FALSE(exists(repository));

    const CliRun accepted = run({"--prepare", repository, "--yes"});
    ASSERT_EQ(accepted.exitCode, kExitOk) << accepted.messages;
    EXPECT_TRUE(exists(repository + "/Dozuvezad.exe"));
    // The agent is started detached, so its file is polled for rather than checked at once. The
    // new group table holds the single group DOMAIN.
    EXPECT_TRUE(wizard::test::waitForFile(repository + "/FAKEAGENT.inv"));
    EXPECT_EQ(columnTexts(repository + "/NetDB/Groupes.db", "Nom"), std::vector<std::string>{"DOMAIN"});
    EXPECT_NE(accepted.messages.find(french("Terminer", "ConfigEnd")), std::string::npos);
}

TEST_F(CommandLineTest, NewerRepositoryIsRefused) {
    // VersionMineure 2800 is above the wizard's own version, so the run refuses. The message shows
    // the repository's version in brackets as 2.8.0.0.
    writeFile(place / "Version.ini", "[Info]\r\nVersionMineure=2800\r\n");
    const CliRun r = run({"--prepare", place.path()});
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_NE(r.messages.find(french("RepPart", "EtatSuperieur") + " 2.7.0.0. (2.8.0.0)"), std::string::npos);
    EXPECT_FALSE(exists(place / "NetDB"));
}

TEST_F(CommandLineTest, RepositoryHeldByAClientIsRefused) {
    writeFile(place / "NetFile/PDOXUSRS.NET", "");
    writeFile(place / "Users.ini", "[1]\r\nNomPoste=PC07\r\nUtilisateur=marie\r\n");
    // A shared flock on PDOXUSRS.NET makes the repository look open by a client. The descriptor is
    // closed only after the run, so the lock is held through the check. The refusal names the
    // station and user from Users.ini.
    const int fd = ::open((place / "NetFile/PDOXUSRS.NET").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    const CliRun r = run({"--prepare", place.path()});
    ::close(fd);
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_NE(r.messages.find("-PC07" + french("TestClientOpen", "Msg2") + "marie"), std::string::npos) << r.messages;
    EXPECT_FALSE(exists(place / "NetDB"));
}

TEST_F(CommandLineTest, ImportFolderWithoutTablesIsRefusedBeforeAnythingIsCreated) {
    TempFolder previous;
    // previous is an empty folder, so it has no Tables folder to import from.
    const CliRun r = run({"--prepare", place.path(), "--import", previous.path()});
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_NE(r.messages.find(french("Msg", "NotExist")), std::string::npos);
    EXPECT_FALSE(exists(place / "NetDB"));
    // With a missing target and --yes, the import check must still come before the folder is
    // created.
    const CliRun missing = run({"--prepare", place / "new", "--yes", "--import", previous.path()});
    EXPECT_EQ(missing.exitCode, kExitFailure);
    EXPECT_FALSE(exists(place / "new")) << "the repository folder is not created for a run that cannot import";
}

TEST_F(CommandLineTest, FailedPreparationPrintsTheComposedMessage) {
    ::unlink(installation.agentExe().c_str());
    const CliRun r = run({"--prepare", place.path()});
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_NE(r.messages.find(french("MSG", "ProblemCopy") + place.path() + french("CommandLine", "ProblemCopySuite")),
              std::string::npos)
        << r.messages;
    // The composed message must not mention Suivant, a text that only fits the windowed wizard.
    EXPECT_EQ(r.messages.find("Suivant"), std::string::npos) << "no Next button outside the window";
}

TEST_F(CommandLineTest, PreviousVersionIsImported) {
    TempFolder previous;
    wizard::test::createTable(previous / "Tables/postes.db", "postes");
    writeFile(previous / "Stations.tvs", "Parc\r\n1\r\n0\r\nBureau A\r\n3\r\n1\r\nguid-1    poste\r\n2\r\n2\r\n");
    const CliRun r = run({"--prepare", place.path(), "--import", previous.path()});
    ASSERT_EQ(r.exitCode, kExitOk) << r.messages;
    // The expected columns show what the Stations.tvs text yields: two groups and one GUID, all
    // upper-cased.
    EXPECT_EQ(columnTexts(place / "NetDB/Groupes.db", "Nom"), (std::vector<std::string>{"PARC", "BUREAU A"}));
    EXPECT_EQ(columnTexts(place / "NetDB/guidgrp.db", "GUID"), std::vector<std::string>{"GUID-1"});
    // Each count is printed as its localised label followed directly by the number and a newline;
    // this run has no comments, two groups and one membership.
    for (const auto& [key, count] : {std::pair{"ImportComments", "0"}, {"ImportGroups", "2"}, {"ImportMemberships", "1"}})
        EXPECT_NE(r.messages.find(french("CommandLine", key) + count + "\n"), std::string::npos) << r.messages;
}

// The lines name the agent file the named repository holds, or the one the installation ships.
TEST_F(CommandLineTest, ScriptNamesTheAgentTheRepositoryHolds) {
    TempFolder held;
    writeFile(held / "Censagent.exe", "agent");
    // Only Censagent.exe is in the repository, so the line names it. Once Dozuvezad.exe is added
    // as well, that name is chosen instead.
    const CliRun r = run({"--script", "--map", "Y:\\inv", "--repository", held.path()});
    EXPECT_EQ(r.exitCode, kExitOk) << r.messages;
    EXPECT_EQ(r.out, "\"Y:\\inv\\Censagent.exe\"\n");
    writeFile(held / "Dozuvezad.exe", "agent");
    EXPECT_EQ(run({"--script", "--map", "Y:\\inv", "--repository", held.path()}).out, "\"Y:\\inv\\Dozuvezad.exe\"\n")
        << "the installation's agent when the repository holds it";

    TempFolder empty;
    // An empty repository holds no agent. Nothing goes to standard output, and the message puts
    // the folder after the NoAgent text.
    const CliRun none = run({"--script", "--repository", empty.path()});
    EXPECT_EQ(none.exitCode, kExitFailure);
    EXPECT_TRUE(none.out.empty());
    EXPECT_NE(none.messages.find(french("CommandLine", "NoAgent") + empty.path()), std::string::npos) << none.messages;
}

} // namespace
} // namespace varnolt::serverwizard
