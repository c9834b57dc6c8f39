// Finding files whatever the letter case of their names.
#include "shared/FileNames.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace varnolt {
namespace {

using test::TempFolder;

TEST(FindFileIgnoringCase, ResolvesEveryComponent) {
    TempFolder folder;
    folder.write("Language/French.ini", "");
    folder.write("NetDB/NetKeys.DB", "");
    folder.write("\xC3\x89t\xC3\xA9/R\xC3\xA9sum\xC3\xA9.txt", "");  // UTF-8 names on disk: Été/Résumé.txt
    folder.write("Cp/\xC9t\xE9.ini", "");                             // Windows-1252 name on disk
    const struct {
        const char* asked;
        const char* found;
    } cases[] = {
        {"Language/French.ini", "Language/French.ini"},
        {"LANGUAGE/french.INI", "Language/French.ini"},
        {"language/", "Language/"},
        {"netdb/netkeys.db", "NetDB/NetKeys.DB"},
        {"./netdb/../NETDB/netkeys.db", "./NetDB/../NetDB/NetKeys.DB"},
        {"\xC3\xA9T\xC3\x89/r\xC3\x89SUM\xC3\xA9.TXT", "\xC3\x89t\xC3\xA9/R\xC3\xA9sum\xC3\xA9.txt"},
        {"CP/\xC9T\xC9.INI", "Cp/\xC9t\xE9.ini"},
        {"cp/\xC3\xA9T\xC3\xA9.ini", "Cp/\xC9t\xE9.ini"},  // asked in UTF-8, stored in Windows-1252
        // Components from the first one that matches nothing on are kept as written.
        {"language/English.ini", "Language/English.ini"},
        {"language/new/x.ini", "Language/new/x.ini"},
        {"nothing/French.ini", "nothing/French.ini"},
    };
    for (const auto& c : cases) EXPECT_EQ(findFileIgnoringCase(folder / c.asked), folder / c.found) << c.asked;
    EXPECT_EQ(findFileIgnoringCase(""), "");
    EXPECT_EQ(findFileIgnoringCase("/no/such/path/anywhere"), "/no/such/path/anywhere");
}

TEST(FindFileIgnoringCase, ExactNameWinsThenTheFirstInByteOrder) {
    TempFolder folder;
    folder.write("recenseur.ini", "");
    folder.write("RECENSEUR.INI", "");
    folder.write("Recenseur.ini", "");
    EXPECT_EQ(findFileIgnoringCase(folder / "Recenseur.ini"), folder / "Recenseur.ini");
    EXPECT_EQ(findFileIgnoringCase(folder / "recenseur.INI"), folder / "RECENSEUR.INI");
}

} // namespace
} // namespace varnolt
