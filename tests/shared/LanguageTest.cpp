// Language choice, the localized text tables, and the two language files shipped with the programs.
#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "shared/Language.h"
#include "shared/TextKeys.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace varnolt {
namespace {

using test::TempFolder;

// Tests how the language code is read from LangCode.ini and how TLanguage picks a language file by
// code and looks up texts with case-insensitive sections and keys. It also covers how
// TLauncherTexts reads the MainInstaller section, and whether the shipped language files are
// complete and stored exactly as the INI store writes them. The shipped-file tests run once for
// the French code and once for the English code. They read from VARNOLT_LANGUAGE_DIR and check
// every pair listed by WizardTextKeys and LauncherTextKeys.
TEST(ReadLangCode, ChoosesFromLangCodeIni) {
    const struct {
        const char* title;
        const char* fileName;  // nullptr: no file
        const char* content;
        int code;
    } cases[] = {
        {"no file", nullptr, "", 0},
        {"English", "LangCode.ini", "[LangCode]\r\nLangCode=1\r\n", 1},
        {"French", "LangCode.ini", "[LangCode]\r\nLangCode=0\r\n", 0},
        {"section without the key", "LangCode.ini", "[LangCode]\r\nOther=1\r\n", 0},
        {"empty file", "LangCode.ini", "", 0},
        {"name in another letter case", "LANGCODE.INI", "[langcode]\r\nlangcode=1\r\n", 1},
        {"quoted value", "LangCode.ini", "[LangCode]\r\nLangCode=\"1\"\r\n", 1},
        {"undefined code is passed on", "LangCode.ini", "[LangCode]\r\nLangCode=7\r\n", 7},
    };
    // Each case gets a fresh folder, so a file from an earlier case cannot affect the next one.
    for (const auto& c : cases) {
        TempFolder folder;
        if (c.fileName != nullptr) folder.write(c.fileName, c.content);
        EXPECT_EQ(ReadLangCode(folder.path()), c.code) << c.title;
    }
}

TEST(ReadLangCode, ValueThatIsNoIntegerIsAConversionError) {
    TempFolder folder;
    folder.write("LangCode.ini", "[LangCode]\r\nLangCode=English\r\n");
    // A value that is not an integer throws EConvertError instead of falling back to 0 as a
    // missing key does.
    EXPECT_THROW(ReadLangCode(folder.path()), EConvertError);
}

TEST(TLanguage, PicksTheFileOfTheCodeAndFallsBackToFrench) {
    TempFolder folder;
    folder.write("Language/French.ini", "[Form]\r\nbNext=&Suivant\r\n");
    folder.write("Language/English.ini", "[Form]\r\nbNext=&Next\r\n");
    const std::string languages = languageFolder(folder.path());
    EXPECT_EQ(TLanguage(languages, 0).lookup("Form", "bNext"), "&Suivant");
    EXPECT_EQ(TLanguage(languages, 1).lookup("Form", "bNext"), "&Next");
    // Any code other than 1, here 2 and -1, selects French.ini, and section and key are matched
    // regardless of letter case.
    EXPECT_EQ(TLanguage(languages, 2).lookup("Form", "bNext"), "&Suivant");
    EXPECT_EQ(TLanguage(languages, -1).lookup("form", "BNEXT"), "&Suivant");
    EXPECT_EQ(TLanguage(languages, 1).code(), 1);
    EXPECT_EQ(TLanguage(languages, 1).folder(), languages);
}

// forProgram finds langcode.ini and LANGUAGE/english.INI despite their letter case, reads code 1
// and uses the English file.
TEST(TLanguage, FollowsLangCodeIniOfTheProgramWhateverTheLetterCase) {
    TempFolder folder;
    folder.write("LANGUAGE/english.INI", "[Form]\r\nbNext=&Next\r\n");
    folder.write("langcode.ini", "[LangCode]\r\nLangCode=1\r\n");
    EXPECT_EQ(TLanguage::forProgram(folder.path()).lookup("Form", "bNext"), "&Next");
}

TEST(TLanguage, MissingFileSectionOrKeyGivesTheEmptyText) {
    TempFolder folder;
    // With no language file at all, lookups return an empty string rather than throwing.
    EXPECT_EQ(TLanguage(folder / "Language", 0).lookup("Form", "bNext"), "");
    folder.write("Language/French.ini", "[msg]\r\nConfirmQuit=\"Quitter\" l'\"assistant\"\r\n");
    const TLanguage texts(folder / "Language", 0);
    EXPECT_EQ(texts.lookup("Msg", "ConfirmQuit"), "Quitter l'assistant");  // quotes removed
    EXPECT_EQ(texts.lookup("MSG", "ConfirmQuit"), "Quitter l'assistant");  // one section for Msg and MSG
    EXPECT_EQ(texts.lookup("Msg", "ConfirmQuit2"), "");
    EXPECT_EQ(texts.lookup("Form", "bNext"), "");
}

TEST(TLauncherTexts, ReadsSectionMainInstallerOfTheChosenLanguage) {
    TempFolder folder;
    folder.write("Language/French.ini", "[MainInstaller]\r\nbClose=&Fermer\r\n[Form]\r\nbClose=x\r\n");
    folder.write("Language/English.ini", "[MainInstaller]\r\nbClose=&Close\r\n");
    // Without LangCode.ini the code is 0 and French is used. The bClose under Form is not returned
    // because only MainInstaller is read.
    EXPECT_EQ(TLauncherTexts(folder.path()).text("bClose"), "&Fermer");
    EXPECT_EQ(TLauncherTexts(folder.path()).text("NoRights"), "");
    // A new TLauncherTexts is built for each check, so the file written here switches the next
    // ones to English.
    folder.write("LangCode.ini", "[LangCode]\r\nLangCode=1\r\n");
    EXPECT_EQ(TLauncherTexts(folder.path()).text("bClose"), "&Close");
    EXPECT_EQ(TLauncherTexts(folder.path()).code(), 1);
}

// ---- the shipped language files -------------------------------------------------------------------

class ShippedLanguageFile : public ::testing::TestWithParam<int> {
protected:
    // Builds the shipped file's path for the current parameter's code under the folder
    // VARNOLT_LANGUAGE_DIR.
    std::string path() const { return std::string(VARNOLT_LANGUAGE_DIR) + "/" + languageFileName(GetParam()); }
    TLanguage texts() const { return TLanguage(VARNOLT_LANGUAGE_DIR, GetParam()); }
};

TEST(TextKeys, ListsEveryPairOnce) {
    // The counts fix how many pairs each list holds. The set is keyed on the upper-cased
    // section/key text, so a pair listed twice in either list, even in another letter case, fails
    // the insert.
    EXPECT_EQ(WizardTextKeys().size(), 106u);
    EXPECT_EQ(LauncherTextKeys().size(), 13u);
    std::set<std::string> seen;
    for (const auto* keys : {&WizardTextKeys(), &LauncherTextKeys()})
        for (const TextKey& k : *keys)
            EXPECT_TRUE(seen.insert(ansiUpperCase(std::string(k.section) + "/" + std::string(k.key))).second)
                << k.section << "/" << k.key;
}

TEST_P(ShippedLanguageFile, HasATextForEveryKeyTheProgramsAskFor) {
    const TLanguage language = texts();
    for (const auto* keys : {&WizardTextKeys(), &LauncherTextKeys()})
        for (const TextKey& k : *keys) EXPECT_NE(language.lookup(k.section, k.key), "") << k.section << "/" << k.key;
    // "Msg" is also asked for as "MSG".
    EXPECT_EQ(language.lookup("MSG", "ProblemCopy"), language.lookup("Msg", "ProblemCopy"));
}

TEST_P(ShippedLanguageFile, IsWindows1252WithCrLfInTheStoreOwnForm) {
    const std::string bytes = TempFolder::read(path());
    ASSERT_FALSE(bytes.empty()) << path();
    // The file is exactly what the INI store writes back: CR LF line ends, nothing the loader drops,
    // no quotes, no duplicate section or key.
    const TMemIniFile store(path());
    // Equality with Text() means loading and writing back changes nothing: the file has CR LF line
    // ends, no dropped comments or blank lines, and no trimmed blanks.
    EXPECT_EQ(store.Text(), bytes);
    std::vector<std::string> sections, names;
    store.ReadSections(sections);
    std::set<std::string> seen;
    for (const auto& section : sections) {
        store.ReadSection(section, names);
        // Section and name are upper-cased together, so duplicates that differ only in letter case
        // are caught as well.
        for (const auto& name : names) EXPECT_TRUE(seen.insert(ansiUpperCase(section + "/" + name)).second) << name;
    }
    for (unsigned char byte : bytes) {
        EXPECT_NE(byte, '"');
        // Besides the quote character, the bytes the loop names undefined must not occur anywhere
        // in the file.
        for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_NE(byte, undefined);
    }
    // Converting to UTF-8 and back must return the same bytes, so every byte maps to a character
    // and back again.
    EXPECT_EQ(utf8ToAnsi(ansiToUtf8(bytes)), bytes);
}

// A byte counts as a letter when its ANSI upper-case and lower-case forms differ, so accented
// letters count as letters while blanks and punctuation do not.
bool isLetterOrDigit(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= '0' && b <= '9') || ansiUpperChar(c) != ansiLowerChar(c);
}

// Texts glued to another piece must carry their own separator at that edge.
TEST_P(ShippedLanguageFile, ComposedMessagesKeepTheirPiecesApart) {
    const TLanguage language = texts();
    const auto text = [&](const char* section, const char* key) { return language.lookup(section, key); };
    // Each message glues language texts to fixed pieces in the order shown, so a missing space or
    // punctuation at a text's edge puts a letter right next to a piece.
    const std::string composed[] = {
        "Dozuvezad.exe" + text("Progress", "Vers") + "C:\\inventaire\\",
        text("MSG", "ProblemCopy") + "C:\\inventaire\\" + text("MSG", "ProblemCopySuite"),
        "-PC01" + text("TestClientOpen", "Msg2") + "jdoe",
        text("ConfRecenseur", "MsgSupLogi") + "Office" + "?",
    };
    for (const std::string& message : composed) {
        // For each piece found, the characters just before and after it must not be letters or
        // digits, so the text must supply its own separator there.
        for (const char* piece : {"Dozuvezad.exe", "C:\\inventaire\\", "PC01", "jdoe", "Office"}) {
            const std::size_t at = message.find(piece);
            if (at == std::string::npos) continue;
            const std::size_t end = at + std::string_view(piece).size();
            if (at > 0 && piece[0] != '-') {
                EXPECT_FALSE(isLetterOrDigit(message[at - 1])) << message;
            }
            // A piece at the very end, such as the trailing folder in the first message, has no
            // following character to check.
            if (end < message.size()) {
                EXPECT_FALSE(isLetterOrDigit(message[end])) << message;
            }
        }
    }
}

// Test names read French for code 0 and English for the other code.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguageFile, ::testing::Values(kLanguageFrench, kLanguageEnglish),
                         [](const auto& info) { return std::string(info.param == 0 ? "French" : "English"); });

} // namespace
} // namespace varnolt
