// The word sort of Windows for Windows-1252 text: the order that CompareString of the user's locale,
// ignoring letter case, gives these names on Windows (and under Wine).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shared/WordSort.h"

namespace varnolt {
namespace {

// In the system's order. Symbols before digits, digits before letters; hyphens and apostrophes count
// last; accents after the letters; "Æ", "Œ" and "ß" weigh as "AE", "OE" and "ss".
const std::vector<std::string> kWindowsOrder = {
    "\xA0Non Break",
    "!Bang Tool",
    "#Develop",
    "(Beta) Viewer",
    "@Mail",
    "_Tool",
    "~Tilde",
    "\x80uro Calc",
    "\xABQuoted\xBB Tool",
    "10 Strike",
    "2nd Opinion",
    "7-Zip 4.65",
    "Adobe Reader 9",
    "\xC6rosoft Flight",
    "Agfa ScanWise",
    "co-op Manager",
    "coop Tools",
    "eagle",
    "Ecole",
    "\xE9" "cole",
    "\xC9" "diteur de texte",
    "e-mail client",
    "File2 Manager",
    "File\xB2 Manager",
    "Its Time",
    "It's Time",
    "Lotus Notes 4.x",
    "Lotus Notes R5",
    "Microsoft .NET Framework 2.0",
    "Microsoft Office - Word 2003",
    "Microsoft Office Professional Edition 2003",
    "Microsoft-Update",
    "MSXML 4.0 SP2",
    "Naive Draw",
    "Na\xEFve Paint",
    "Norton Antivirus subscription : 12 days left",
    "Norton Current Virus Defs 2003/12/15",
    "oeuvre tools",
    "\x8Cuvre Viewer",
    "Strasse Guide",
    "Stra\xDF" "e Maps",
    "Win 32 Tools",
    "Windows Media Player 11",
    "WinZip 9.0",
    "Zip Utility",
    "zoo",
};

TEST(WordSort, TrickyNamesSortAsWindowsSortsThem) {
    std::vector<std::string> names = kWindowsOrder;
    std::reverse(names.begin(), names.end());
    std::rotate(names.begin(), names.begin() + 17, names.end());
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return wordSortCompare(a, b) < 0; });
    EXPECT_EQ(names, kWindowsOrder);
}

TEST(WordSort, LetterCaseIsIgnoredAndHyphensAndApostrophesCountOnlyOnATie) {
    struct Case {
        const char *a, *b;
        int order;
    };
    const Case cases[] = {
        {"WINZIP", "winzip", 0},
        {"\xC9T\xC9", "\xE9t\xE9", 0},
        {"coop", "co-op", -1},   // equal letters: the hyphen decides
        {"co-op", "coop", 1},
        {"co-opa", "coopb", -1}, // the letters decide first
        {"a-b", "ab-", 1},       // an earlier hyphen weighs more
        {"e", "\xE9", -1},       // the accent decides after the letters
        {"\xE9" "a", "eb", -1},
        {"_", "0", -1},
        {"9", "a", -1},
        {"", "a", -1},
        {"\xAD", "", 0},         // the soft hyphen weighs nothing
    };
    for (const Case& c : cases) EXPECT_EQ(wordSortCompare(c.a, c.b), c.order) << c.a << " / " << c.b;
}

} // namespace
} // namespace varnolt
