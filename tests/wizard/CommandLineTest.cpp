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
    std::string french(const char* section, const char* key) const {
        return ansiToUtf8(TLanguage(languageFolder(installation.W()), 0).lookup(section, key));
    }

    Installation installation;
    TempFolder place;
};

TEST_F(CommandLineTest, ScriptLinesFromTheFlags) {
    const CliRun r = run({"--script", "--share", "SRV", "DATA", "--mac"});
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_EQ(r.out, "\"\\\\SRV\\DATA\\Dozuvezad.exe\" /Mac \n");
    const CliRun optimised = run({"--script", "--map", "Y:\\inv", "--optimise", "--lang", "en"});
    EXPECT_EQ(optimised.out, "SET COPYCMD=/Y\nXCOPY \"Y:\\inv\\Censagent.exe\" \"c:\\\" /D\nc:\\Censagent.exe \"Y:\\inv\\\"\n");
}

TEST_F(CommandLineTest, LangOptionDoesNotReadTheLanguageChoiceFile) {
    writeFile(installation.W() + "LangCode.ini", "[LangCode]\r\nLangCode=anglais\r\n");
    const CliRun english = run({"--script", "--lang", "en"});
    EXPECT_EQ(english.exitCode, kExitOk) << english.messages;
    EXPECT_NE(english.out.find("Censagent.exe"), std::string::npos) << english.out;
    EXPECT_EQ(run({"--script"}).exitCode, kExitFailure);  // without --lang the choice file decides
}

TEST_F(CommandLineTest, ScriptDefaultsComeFromTheLanguageFile) {
    const CliRun r = run({"--script"});
    EXPECT_EQ(r.exitCode, kExitOk);
    EXPECT_EQ(r.out, "\"\\\\" + french("Script", "eServeur") + "\\" + french("Script", "eShare") + "\\Dozuvezad.exe\"\n");
}

TEST_F(CommandLineTest, HelpAndUsageErrors) {
    const CliRun help = run({"--help"});
    EXPECT_EQ(help.exitCode, kExitOk);
    EXPECT_NE(help.out.find("--prepare <folder>"), std::string::npos);
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--script", "--yes"},
                                                 {"--prepare"},
                                                 {"--bogus"},
                                                 {"--script", "--lang", "de"},
                                                 {"--script", "--share", "SRV"},
                                                 {"--script", "--share", "A", "B", "--map", "Z:"},
                                                 {"--import", "x"}}) {
        const CliRun r = run(bad);
        EXPECT_EQ(r.exitCode, kExitUsage) << bad.front();
        EXPECT_NE(r.messages.find("--prepare <folder>"), std::string::npos);
    }
}

TEST_F(CommandLineTest, MissingFolderIsCreatedOnlyWithYes) {
    const std::string repository = place / "depot";
    const CliRun refused = run({"--prepare", repository});
    EXPECT_EQ(refused.exitCode, kExitFailure);
    EXPECT_NE(refused.messages.find(french("RepPart", "EtatNotExists")), std::string::npos);
    EXPECT_FALSE(exists(repository));

    const CliRun accepted = run({"--prepare", repository, "--yes"});
    ASSERT_EQ(accepted.exitCode, kExitOk) << accepted.messages;
    EXPECT_TRUE(exists(repository + "/Dozuvezad.exe"));
    EXPECT_TRUE(exists(repository + "/FAKEAGENT.inv"));
    EXPECT_EQ(columnTexts(repository + "/NetDB/Groupes.db", "Nom"), std::vector<std::string>{"DOMAIN"});
    EXPECT_NE(accepted.messages.find(french("Terminer", "ConfigEnd")), std::string::npos);
}

TEST_F(CommandLineTest, NewerRepositoryIsRefused) {
    writeFile(place / "Version.ini", "[Info]\r\nVersionMineure=2800\r\n");
    const CliRun r = run({"--prepare", place.path()});
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_NE(r.messages.find(french("RepPart", "EtatSuperieur") + " 2.7.0.0. (2.8.0.0)"), std::string::npos);
    EXPECT_FALSE(exists(place / "NetDB"));
}

TEST_F(CommandLineTest, RepositoryHeldByAClientIsRefused) {
    writeFile(place / "NetFile/PDOXUSRS.NET", "");
    writeFile(place / "Users.ini", "[1]\r\nNomPoste=PC07\r\nUtilisateur=marie\r\n");
    const int fd = ::open((place / "NetFile/PDOXUSRS.NET").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    const CliRun r = run({"--prepare", place.path()});
    ::close(fd);
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_NE(r.messages.find("-PC07" + french("TestClientOpen", "Msg2") + "marie"), std::string::npos) << r.messages;
    EXPECT_FALSE(exists(place / "NetDB"));
}

TEST_F(CommandLineTest, ImportFolderWithoutTablesIsRefused) {
    TempFolder previous;
    const CliRun r = run({"--prepare", place.path(), "--import", previous.path()});
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_NE(r.messages.find(french("Msg", "NotExist")), std::string::npos);
    EXPECT_FALSE(exists(place / "NetDB"));
}

TEST_F(CommandLineTest, FailedPreparationPrintsTheComposedMessage) {
    ::unlink(installation.agentExe().c_str());
    const CliRun r = run({"--prepare", place.path()});
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_NE(r.messages.find(french("MSG", "ProblemCopy") + place.path() + french("MSG", "ProblemCopySuite")),
              std::string::npos)
        << r.messages;
}

TEST_F(CommandLineTest, PreviousVersionIsImported) {
    TempFolder previous;
    wizard::test::createTable(previous / "Tables/postes.db", "postes");
    writeFile(previous / "Stations.tvs", "Parc\r\n1\r\n0\r\nBureau A\r\n3\r\n1\r\nguid-1    poste\r\n2\r\n2\r\n");
    const CliRun r = run({"--prepare", place.path(), "--import", previous.path()});
    ASSERT_EQ(r.exitCode, kExitOk) << r.messages;
    EXPECT_EQ(columnTexts(place / "NetDB/Groupes.db", "Nom"), (std::vector<std::string>{"PARC", "BUREAU A"}));
    EXPECT_EQ(columnTexts(place / "NetDB/guidgrp.db", "GUID"), std::vector<std::string>{"GUID-1"});
}

} // namespace
} // namespace varnolt::serverwizard
