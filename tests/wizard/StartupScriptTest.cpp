#include "wizard/StartupScript.h"

#include <gtest/gtest.h>

namespace varnolt::wizard {
namespace {

using Lines = std::vector<std::string>;

// Only server, share and mapped path are set, and throughShare keeps its default, which the first
// test shows to be the share form.
ScriptChoices designChoices() {
    ScriptChoices choices;
    choices.server = "Serveur01";
    choices.share = "Zerarirozo";
    choices.mappedPath = "Z:\\Zerarirozo";
    return choices;
}

struct ScriptCase {
    bool unique;
    bool optimise;
    Lines lines;
};

TEST(StartupScript, TheFourCombinationsThroughAShare) {
    const ScriptCase cases[] = {
        {true, false, {"\"\\\\Serveur01\\Zerarirozo\\Dozuvezad.exe\""}},
        {false, false, {"\"\\\\Serveur01\\Zerarirozo\\Dozuvezad.exe\" /Mac "}},
        {true, true,
         {"SET COPYCMD=/Y", "XCOPY \"\\\\Serveur01\\Zerarirozo\\Dozuvezad.exe\" \"c:\\\" /D",
          "c:\\Dozuvezad.exe \"\\\\Serveur01\\Zerarirozo\\\""}},
        {false, true,
         {"SET COPYCMD=/Y", "XCOPY \"\\\\Serveur01\\Zerarirozo\\Dozuvezad.exe\" \"c:\\\" /D",
          "c:\\Dozuvezad.exe  /Mac \"\\\\Serveur01\\Zerarirozo\\\""}},
    };
    for (const ScriptCase& c : cases) {
        ScriptChoices choices = designChoices();
        choices.uniqueNames = c.unique;
        choices.optimise = c.optimise;
        EXPECT_EQ(BuildScript(choices), c.lines) << "unique=" << c.unique << " optimise=" << c.optimise;
    }
}

TEST(StartupScript, MappedDriveGetsOneTrailingBackslash) {
    ScriptChoices choices = designChoices();
    // With throughShare off the mapped path is used instead, and a path that already ends in a
    // backslash gets no second one.
    choices.throughShare = false;
    EXPECT_EQ(BuildScript(choices), Lines{"\"Z:\\Zerarirozo\\Dozuvezad.exe\""});
    choices.mappedPath = "Z:\\Zerarirozo\\";
    EXPECT_EQ(BuildScript(choices), Lines{"\"Z:\\Zerarirozo\\Dozuvezad.exe\""});
    choices.optimise = true;
    choices.uniqueNames = false;
    EXPECT_EQ(BuildScript(choices)[2], "c:\\Dozuvezad.exe  /Mac \"Z:\\Zerarirozo\\\"");
}

TEST(StartupScript, EnglishAgentAndUncheckedInputs) {
    ScriptChoices choices;
    // languageCode 1 switches the agent to Censagent.exe, and empty server, share and path fields,
    // like the blanks around Z:, go into the line unchecked.
    choices.languageCode = 1;
    EXPECT_EQ(BuildScript(choices), Lines{"\"\\\\\\\\Censagent.exe\""});
    choices.throughShare = false;
    EXPECT_EQ(BuildScript(choices), Lines{"\"\\Censagent.exe\""});
    choices.mappedPath = " Z: ";
    EXPECT_EQ(BuildScript(choices), Lines{"\" Z: \\Censagent.exe\""});
}

} // namespace
} // namespace varnolt::wizard
