// The command line table, the help text and the version stamp.
#include <gtest/gtest.h>

#include <filesystem>

#include "DriverFixtures.h"
#include "agent/run/CommandLine.h"
#include "agent/run/HelpText.h"
#include "agent/run/VersionStamp.h"
#include "platform/ParameterReader.h"

namespace varnolt::agent {
namespace {

using test::ScratchFolder;

// One command line: its parameters with placeholders, and the outcome, MAC mode and output
// directory that applying it must give.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> params; // "<A>" and "<B>" stand for two existing folders
    CommandLineOutcome outcome;
    bool macMode;
    const char* outputDirectory; // "<exe>", "<A>" or "<B>"
};

// "Bb" exists on disk while "<b>" asks for "bB", so the lookup must match regardless of case.
// "<A>/" adds a trailing delimiter to the same folder.
TEST(CommandLine, ParametersAreMatchedInOrderAgainstTheTable) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "A");
    std::filesystem::create_directory(folder / "Bb");
    const std::map<std::string, std::string> place{
        {"<A>", folder / "A"}, {"<A>/", folder / "A/"}, {"<B>", folder / "Bb"}, {"<b>", folder / "bB"},
        {"<missing>", folder / "missing"}, {"<exe>", "/exe/"}};
    // Placeholders become paths; any other text passes through unchanged.
    const auto expand = [&](const std::string& p) { return place.count(p) ? place.at(p) : p; };

    // Invalid and Help both stop the line at that parameter. What came before still holds: "/mac"
    // before "/?" keeps MAC mode, and a directory before "-x" keeps that directory.
    const CommandLineCase cases[] = {
        {"no parameter", {}, CommandLineOutcome::Census, false, "<exe>"},
        {"/?", {"/?"}, CommandLineOutcome::Help, false, "<exe>"},
        {"-?", {"-?"}, CommandLineOutcome::Help, false, "<exe>"},
        {"/MAC", {"/MAC"}, CommandLineOutcome::Census, true, "<exe>"},
        {"/mac", {"/mac"}, CommandLineOutcome::Census, true, "<exe>"},
        {"-mac", {"-mac"}, CommandLineOutcome::Census, true, "<exe>"},
        {"/HELP is invalid", {"/HELP"}, CommandLineOutcome::Invalid, false, "<exe>"},
        {"-h is invalid", {"-h"}, CommandLineOutcome::Invalid, false, "<exe>"},
        {"/macs is invalid", {"/macs"}, CommandLineOutcome::Invalid, false, "<exe>"},
        {"empty parameter is invalid", {""}, CommandLineOutcome::Invalid, false, "<exe>"},
        {"existing directory", {"<A>"}, CommandLineOutcome::Census, false, "<A>"},
        {"with trailing delimiter, the same", {"<A>/"}, CommandLineOutcome::Census, false, "<A>"},
        {"directory found whatever its case", {"<b>"}, CommandLineOutcome::Census, false, "<B>"},
        {"missing directory is invalid", {"<missing>"}, CommandLineOutcome::Invalid, false, "<exe>"},
        {"a later directory replaces an earlier one", {"<A>", "<B>"}, CommandLineOutcome::Census, false, "<B>"},
        {"invalid after a directory keeps that directory", {"<A>", "-x"}, CommandLineOutcome::Invalid, false, "<A>"},
        {"help after an invalid parameter is never reached", {"-x", "/?"}, CommandLineOutcome::Invalid, false, "<exe>"},
        {"help ends the line", {"/mac", "/?", "-x"}, CommandLineOutcome::Help, true, "<exe>"},
        {"mac and directory in any order", {"<A>", "/Mac"}, CommandLineOutcome::Census, true, "<A>"},
    };
    for (const auto& c : cases) {
        RunState run;
        // The folder beside the executable; a case expecting "<exe>" shows that the parameters
        // left it untouched.
        run.OutputDirectory = "/exe/";
        std::vector<std::string> params;
        for (const auto& p : c.params) params.push_back(expand(p));
        EXPECT_EQ(ApplyCommandLine(params, run), c.outcome) << c.name;
        EXPECT_EQ(run.MacMode, c.macMode) << c.name;
        // Every expected directory ends in exactly one "/", so "<A>" and "<A>/" both give
        // folder/A/. "<b>" expects "<B>", the name as it is on disk.
        const std::string expected = std::string(c.outputDirectory) == "<exe>" ? "/exe/" : expand(c.outputDirectory) + "/";
        EXPECT_EQ(run.OutputDirectory, expected) << c.name;
    }
}

struct RawCommandLineCase {
    const char* commandLine;
    std::vector<std::string> parameters;
};

// The first word, the program itself, is always dropped, so a line with only the program gives no
// parameters.
TEST(CommandLine, TheRawCommandLineSplitsAtBlanksWithQuotesDroppedAndBackslashesKept) {
    const RawCommandLineCase cases[] = {
        {"", {}},
        {"Dozuvezad.exe", {}},
        {"\"C:\\Program Files\\Dozuvezad.exe\" /mac", {"/mac"}},
        // The logon-script lines: a quoted folder that ends with a backslash stays one folder.
        {"c:\\Dozuvezad.exe \"\\\\SRV\\INV$\\\"", {"\\\\SRV\\INV$\\"}},
        {"c:\\Dozuvezad.exe  /Mac \"\\\\SRV\\INV$\\\"", {"/Mac", "\\\\SRV\\INV$\\"}},
        {"\"Z:\\Inv\\Dozuvezad.exe\" /Mac ", {"/Mac"}},
        {"a.exe \"Z:\\with blank\\\" /mac", {"Z:\\with blank\\", "/mac"}},
        // Tabs separate too; a quote anywhere in a word toggles quoting and is dropped.
        {"a.exe\tone\t\ttwo", {"one", "two"}},
        {"a.exe pre\"fix and\"post", {"prefix andpost"}},
        {"a.exe \\\"x y\\\"", {"\\x y\\"}},
        // An empty quoted text is no parameter; an unclosed quote runs to the end of the line.
        {"a.exe \"\" /mac \"\"", {"/mac"}},
        {"a.exe \"open end", {"open end"}},
    };
    for (const RawCommandLineCase& c : cases)
        EXPECT_EQ(platform::SplitParameters(c.commandLine), c.parameters) << c.commandLine;
}

// Fourteen lines need thirteen carriage returns, and the last line has none.
TEST(HelpText, IsFourteenLinesSeparatedByCarriageReturnsOnly) {
    const std::string text = HelpText();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text,
              "Censagent\t[directory] /mac /?\r"
              "\r"
              "[directory]\tThe folder where you want to save the output files.\r"
              "\r"
              "i.e. :\t\t\"Censagent c:\\inventory\\\"\r"
              "\t\tThe output files will be saved in c:\\inventory\\\r"
              "\r"
              "\t\t\"Censagent \\\\server\\inventory$\\\"\r"
              "\t\tIn this case, the agent will save the output files\r"
              "\t\ton a shared folder across the local network.\r"
              "\r"
              "/mac\t\tUse MAC addresses as primary key.\r"
              "\r"
              "/?\t\tShow this help message.");
}

// The four numbers are written one after another with no separator: {10, 0, 12, 345} gives "10"
// "0" "12" "345", that is "10012345". With no version it gives "", the empty stamp used in the
// census tests.
TEST(VersionStamp, JoinsTheFourNumbersInDecimal) {
    EXPECT_EQ(VersionStamp(platform::FileVersion{2, 7, 0, 0}), "2700");
    EXPECT_EQ(VersionStamp(platform::FileVersion{10, 0, 12, 345}), "10012345");
    EXPECT_EQ(VersionStamp(std::nullopt), "");
}

} // namespace
} // namespace varnolt::agent
