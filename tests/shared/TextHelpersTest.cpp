// Windows-1252 text helpers and path texts.
#include "shared/Cp1252.h"
#include "shared/Paths.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "shared/FileErrors.h"

namespace varnolt {
namespace {

// Pairs one lowercase Windows-1252 text with its uppercase form. The test checks both directions,
// so each pair must fold exactly into the other, with no byte lost or changed.
struct CaseFold {
    const char* lower;
    const char* upper;
};

TEST(Cp1252, UpperAndLowerCaseFoldAccentedLetters) {
    // The 0xFF and 0x9F pair checks a fold whose uppercase byte lies in the 0x80 to 0x9F block.
    // "abc-z" checks that ASCII letters fold and that the hyphen stays as it is.
    const CaseFold cases[] = {
        {"\xE9", "\xC9"},        // é É
        {"\xFF", "\x9F"},        // ÿ Ÿ
        {"\x9C", "\x8C"},        // œ Œ
        {"\x9A", "\x8A"},        // š Š
        {"\x9E", "\x8E"},        // ž Ž
        {"\xE0\xE7\xFE", "\xC0\xC7\xDE"},
        {"abc-z", "ABC-Z"},
    };
    // Each pair is checked as a round trip: upper of lower gives upper, and lower of upper gives
    // lower. The streamed text labels the pair that fails.
    for (const auto& c : cases) {
        EXPECT_EQ(ansiUpperCase(c.lower), c.upper) << c.lower;
        EXPECT_EQ(ansiLowerCase(c.upper), c.lower) << c.upper;
    }
    // Not letters in Windows-1252: division and multiplication signs, sharp s, micro sign.
    EXPECT_EQ(ansiUpperCase("\xF7\xDF\xB5"), "\xF7\xDF\xB5");
    // 0xD7 lies among the uppercase accented letters, yet lowering it must leave it unchanged.
    EXPECT_EQ(ansiLowerCase("\xD7"), "\xD7");
}

TEST(Cp1252, SameTextAndContainsTextIgnoreCase) {
    // Case is ignored across accented letters too. The next check shows that an accent is never
    // ignored: "e" and 0xE9 stay different.
    EXPECT_TRUE(sameText("R\xE9pertoire", "R\xC9PERTOIRE"));
    EXPECT_FALSE(sameText("Repertoire", "R\xE9pertoire"));
    // The needle is found whatever its case: 0x9E in the needle matches 0x8E in the text. The next
    // check expects an empty needle to count as not contained.
    EXPECT_TRUE(containsText("Microsoft \x8Ekoda", "\x9Ekoda"));
    EXPECT_FALSE(containsText("abc", ""));
}

TEST(Cp1252, CompareTextSortsAccentsBesideTheirBaseLetter) {
    // Each text sorts before the next one.
    const char* ordered[] = {"a", "\xE0", "b", "cote", "c\xF4te", "COTES", "e", "\xE9t\xE9", "z"};
    // Each neighbouring pair is checked both ways, so the order must be strict. "c\xF4te" before
    // "COTES" shows that case never splits texts and that the letters decide before the length.
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(ansiCompareText(ordered[i], ordered[i + 1]), 0) << ordered[i] << " < " << ordered[i + 1];
        EXPECT_GT(ansiCompareText(ordered[i + 1], ordered[i]), 0);
    }
    // The all-uppercase and all-lowercase forms compare equal.
    EXPECT_EQ(ansiCompareText("\xC9T\xC9", "\xE9t\xE9"), 0);
}

TEST(Cp1252, CompareTextWeighsALaterLetterAboveAnEarlierAccent) {
    struct Case { const char* a; const char* b; int sign; };
    const Case cases[] = {
        {"\xE9" "a", "eb", -1},          // \xE9a < eb: the letters differ after the accent
        {"\xE9" "e", "e\xE9", 1},        // same letters: the first accent decides
        {"e\xE9", "\xC9" "E", -1},
        {"\x80", "a", 1},                // bytes above 0x7F sort after ASCII letters
        {"\xFF", "y", 1},                // \xFF folds to \x9F, beside Y
        {"\xFF" "a", "yb", -1},
    };
    for (const auto& c : cases) {
        const int got = ansiCompareText(c.a, c.b);
        // (got > 0) - (got < 0) maps any result to -1, 0 or 1. For example, got = 37 gives 1, so
        // only the sign is compared.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
        // Swapping the arguments must negate the exact value, not only the sign.
        EXPECT_EQ(-ansiCompareText(c.b, c.a), ansiCompareText(c.a, c.b));
    }
}

TEST(Cp1252, Utf8RoundTrip) {
    const std::string ansi = "\xC9t\xE9 \x80 \x9C \x85 \x9F";  // Été € œ … Ÿ
    const std::string utf8 = "\xC3\x89t\xC3\xA9 \xE2\x82\xAC \xC5\x93 \xE2\x80\xA6 \xC5\xB8";
    EXPECT_EQ(ansiToUtf8(ansi), utf8);
    EXPECT_EQ(utf8ToAnsi(utf8), ansi);
    // A character that has no Windows-1252 form becomes one '?'.
    EXPECT_EQ(utf8ToAnsi("\xE4\xB8\xAD"), "?");          // no Windows-1252 form
    // A lone 0xE9 is not valid UTF-8, and the test expects the bytes back as they were.
    EXPECT_EQ(utf8ToAnsi("caf\xE9"), "caf\xE9");         // already Windows-1252: unchanged
}

TEST(Cp1252, TrimTextRemovesBytesBelow33Only) {
    // Every byte below 33 is stripped at both ends, control bytes included. The inner space is
    // kept.
    EXPECT_EQ(trimText(" \t\x01 a b \r\n\x1F"), "a b");
    EXPECT_EQ(trimText("\xA0x\xA0"), "\xA0x\xA0");  // no-break space is kept
    // A text made only of such bytes trims to the empty string.
    EXPECT_EQ(trimText(" \t "), "");
}

TEST(Cp1252, SplitLinesOnEveryLineEnd) {
    using Lines = std::vector<std::string>;
    // CR LF, a lone CR and a lone LF each end exactly one line.
    EXPECT_EQ(splitLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    // The final line end adds no empty line. "\n\r\n" still gives one empty line between "a" and
    // "b".
    EXPECT_EQ(splitLines("a\n\r\nb\r\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(splitLines("\r\r"), (Lines{"", ""}));
    // An empty text gives no lines at all, not one empty line.
    EXPECT_EQ(splitLines(""), Lines{});
    // Every line, the last one included, is ended with CR LF.
    EXPECT_EQ(joinLinesCrLf({"a", ""}), "a\r\n\r\n");
}

TEST(Cp1252, TerminalLinesEndEveryKindOfLineBreakWithOneLineFeed) {
    EXPECT_EQ(terminalLines("a\rb\r\rc"), "a\nb\n\nc");
    // A trailing line break is kept as one LF, unlike splitLines, which drops it.
    EXPECT_EQ(terminalLines("a\r\nb\nc\r"), "a\nb\nc\n");
    EXPECT_EQ(terminalLines(""), "");
}

TEST(FileErrors, ReasonsComeFromTheNumberingOfTheFailure) {
    EXPECT_EQ(errnoReason(EACCES), "Permission denied");
    EXPECT_EQ(errnoReason(ENOENT), "No such file or directory");
    // The message is built in this order: the verb, the quoted path, then the reason.
    EXPECT_EQ(fileErrorMessage("create", "C:\\Inv\\PC01.log", errnoReason(EACCES)),
              "Cannot create file \"C:\\Inv\\PC01.log\". Permission denied");
}

TEST(Paths, SplitAndJoin) {
    // The folder part keeps its trailing backslash.
    EXPECT_EQ(extractFilePath("C:\\a\\b.exe"), "C:\\a\\");
    EXPECT_EQ(extractFileName("C:\\a\\b.exe"), "b.exe");
    // The drive colon also counts as a separator.
    EXPECT_EQ(extractFileName("C:b.exe"), "b.exe");
    EXPECT_EQ(extractFilePath("b.exe"), "");
    // Only a dot after the last separator starts the extension, so the dot in the folder name
    // "a.d" is left alone.
    EXPECT_EQ(changeFileExt("C:\\a.d\\Dozuvezad.exe", ".ini"), "C:\\a.d\\Dozuvezad.ini");
    EXPECT_EQ(changeFileExt("C:\\a.d\\noext", ".ini"), "C:\\a.d\\noext.ini");
    EXPECT_EQ(includeTrailingBackslash("C:\\inv"), "C:\\inv\\");
    EXPECT_EQ(includeTrailingBackslash("C:\\inv\\"), "C:\\inv\\");
    EXPECT_EQ(includeTrailingPathDelimiter("/srv/inv/"), "/srv/inv/");
    // kPathDelimiter is appended when the text does not already end with it.
    EXPECT_EQ(includeTrailingPathDelimiter("x"), std::string("x") + kPathDelimiter);
}

} // namespace
} // namespace varnolt
