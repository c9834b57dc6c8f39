// The INI store: loading, lookups, writes and the bytes written back.
#include "shared/Errors.h"
#include "shared/uMyIniFiles.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnolt {
namespace {

using test::TempFolder;
using Lines = std::vector<std::string>;

// Tests the in-memory INI store TMemIniFile: how text is parsed into sections and lines, and how
// reads, writes and deletes resolve names that differ in letter case or repeat. It also covers
// typed and hexadecimal binary conversions and behavior on disk. Most tests build a store with
// FromText, act on it, and compare Text() byte for byte against what UpdateFile would write. The
// file tests use temporary folders to check creation, matching existing names regardless of letter
// case, error types and messages, and replacing a planted link. LoadCase pairs an input and a load
// mode with the expected written-back text.
struct LoadCase {
    const char* title;
    std::string_view content;
    TIniLoadMode mode;
    std::string_view written;  // what UpdateFile writes after loading `content`
};

constexpr auto kNormal = TIniLoadMode::Normal;
constexpr auto kLiteral = TIniLoadMode::Literal;
using namespace std::string_view_literals;

// Each written section ends with an extra CR LF, including the last one. The NUL case uses an sv
// literal so that the string_view keeps the bytes after the embedded NUL.
const LoadCase kLoadCases[] = {
    {"empty file", "", kNormal, ""},
    {"lines before the first header, comments and blank lines are dropped",
     "top=1\r\n; comment\r\n\r\n[S]\r\n  ; indented comment\r\n\r\na=1\r\n", kNormal, "[S]\r\na=1\r\n\r\n"},
    {"CR LF, lone CR and lone LF all end lines; no final line end needed",
     "[S]\ra=1\nb=2\r\nc=3\n\rd=4", kNormal, "[S]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\n\r\n"},
    {"a NUL byte ends the text", "[S]\r\na=1\0\r\nb=2\r\n"sv, kNormal, "[S]\r\na=1\r\n\r\n"},
    {"bytes below 33 are trimmed from both ends; other bytes are not",
     "\t\x01[S]\x1F\r\n\x02 x = 1 \t\r\n\xA0y=2\xA0\r\n", kNormal, "[S]\r\nx=1\r\n\xA0y=2\xA0\r\n\r\n"},
    {"blanks inside the brackets are trimmed; an empty name is a section",
     "[  My Section  ]\r\na=1\r\n[]\r\nb=2\r\n[ ]\r\n", kNormal, "[My Section]\r\na=1\r\n\r\n[]\r\nb=2\r\n\r\n[]\r\n\r\n"},
    {"quotes are deleted from name=value lines, blanks around the first '=' go, inner blanks stay",
     "[S]\r\nPath = \"C:\\Program Files\\a.exe\";\"D:\\x  y\\b.exe\"\r\n\"Na\"me=\"v\"\r\n", kNormal,
     "[S]\r\nPath=C:\\Program Files\\a.exe;D:\\x  y\\b.exe\r\nName=v\r\n\r\n"},
    {"literal mode keeps the quotes and still trims around '='",
     "[S]\r\nPath = \"C:\\Program Files\\a.exe\";\"D:\\x  y\\b.exe\"\r\n", kLiteral,
     "[S]\r\nPath=\"C:\\Program Files\\a.exe\";\"D:\\x  y\\b.exe\"\r\n\r\n"},
    {"a line without '=' keeps its quotes",
     "[S]\r\n  \"C:\\a b\\c.exe\"  \r\n", kNormal, "[S]\r\n\"C:\\a b\\c.exe\"\r\n\r\n"},
    {"lines that only look like headers are plain lines",
     "[S]\r\n[open\r\nclosed]\r\n[a]b\r\n[k]=v\r\n", kNormal, "[S]\r\n[open\r\nclosed]\r\n[a]b\r\n[k]=v\r\n\r\n"},
    {"duplicate sections and duplicate names are all kept",
     "[Sec]\r\nx=1\r\nx=2\r\n[SEC]\r\nx=3\r\n", kNormal, "[Sec]\r\nx=1\r\nx=2\r\n\r\n[SEC]\r\nx=3\r\n\r\n"},
    {"empty names and values", "[S]\r\n=v\r\nk=\r\n = \r\n", kNormal, "[S]\r\n=v\r\nk=\r\n=\r\n\r\n"},
};

TEST(TMemIniFile, LoadsAndWritesBackByteForByte) {
    for (const auto& c : kLoadCases) {
        // Text() gives the bytes UpdateFile would write, so these cases need no file on disk.
        const TMemIniFile ini = TMemIniFile::FromText(c.content, c.mode);
        EXPECT_EQ(ini.Text(), c.written) << c.title;
    }
}

TEST(TMemIniFile, QuotesAndSplitRulesAsReadsSeeThem) {
    const TMemIniFile ini = TMemIniFile::FromText(
        "[S]\r\nPath = \"C:\\Program Files\\a.exe\" ; \"D:\\b\"\r\n\"C:\\quoted line\"\r\na=b=c\r\nempty=\r\n");
    // Quotes are removed at load, so the value keeps its inner blanks but loses the quotes around
    // each path.
    EXPECT_EQ(ini.ReadString("S", "Path", "?"), "C:\\Program Files\\a.exe ; D:\\b");
    // Only the first '=' separates name from value, and later ones belong to the value.
    EXPECT_EQ(ini.ReadString("S", "a", "?"), "b=c");
    // An empty value is found and returned as empty; the default applies only to a missing name or
    // section.
    EXPECT_EQ(ini.ReadString("S", "empty", "default"), "");
    EXPECT_EQ(ini.ReadString("S", "missing", "default"), "default");
    EXPECT_EQ(ini.ReadString("Missing", "a", "default"), "default");
    // A line without '=' has an empty name, as ReadSection shows, so looking it up by its whole
    // text finds nothing.
    EXPECT_EQ(ini.ReadString("S", "\"C:\\quoted line\"", "none"), "none");  // no name lookup finds it
    Lines names, lines;
    ini.ReadSection("S", names);
    EXPECT_EQ(names, (Lines{"Path", "", "a", "empty"}));
    // ReadSectionValues returns whole stored lines in file order, as they are after loading.
    ini.ReadSectionValues("S", lines);
    EXPECT_EQ(lines, (Lines{"Path=C:\\Program Files\\a.exe ; D:\\b", "\"C:\\quoted line\"", "a=b=c", "empty="}));
    // Reading a missing section empties the output list rather than leaving the previous names in
    // it.
    ini.ReadSection("Missing", names);
    EXPECT_TRUE(names.empty());
}

TEST(TMemIniFile, LookupsIgnoreLetterCaseByWindows1252Rules) {
    const TMemIniFile ini = TMemIniFile::FromText("[R\xE9sum\xE9]\r\n\xC9t\xE9=1\r\n");
    // Upper-casing the accented bytes by Windows-1252 rules makes these names match, while
    // spelling them without accents does not.
    EXPECT_EQ(ini.ReadString("R\xC9SUM\xC9", "\xE9T\xC9", ""), "1");
    EXPECT_EQ(ini.ReadString("Resume", "Ete", "none"), "none");
}

TEST(TMemIniFile, DuplicateSectionInAnotherCaseHidesTheFirst) {
    TMemIniFile ini = TMemIniFile::FromText("[Sec]\r\na=1\r\n[other]\r\n[SEC]\r\nb=2\r\n");
    // When two sections match a name regardless of case, reads see the later one, SEC, so key a in
    // Sec is hidden.
    EXPECT_EQ(ini.ReadString("sec", "a", "none"), "none");
    EXPECT_EQ(ini.ReadString("sec", "b", "none"), "2");
    Lines sections;
    ini.ReadSections(sections);
    // ReadSections still lists both spellings in file order.
    EXPECT_EQ(sections, (Lines{"Sec", "other", "SEC"}));
    ini.WriteString("Sec", "c", "3");  // goes to the section that reads see
    EXPECT_EQ(ini.Text(), "[Sec]\r\na=1\r\n\r\n[other]\r\n\r\n[SEC]\r\nb=2\r\nc=3\r\n\r\n");
    // EraseSection removes only the section that reads see, after which the earlier Sec becomes
    // visible again.
    ini.EraseSection("sec");
    EXPECT_EQ(ini.ReadString("Sec", "a", "none"), "1");  // the first one shows again
    EXPECT_EQ(ini.Text(), "[Sec]\r\na=1\r\n\r\n[other]\r\n\r\n");
}

TEST(TMemIniFile, DuplicateNamesWriteAndDeleteTheLastOne) {
    TMemIniFile ini = TMemIniFile::FromText("[S]\r\nx=1\r\nx=2\r\n");
    // With duplicate names, reads, writes and deletes all act on the last one, so deleting x=3
    // uncovers x=1.
    EXPECT_EQ(ini.ReadString("S", "X", ""), "2");
    ini.WriteString("S", "x", "3");
    EXPECT_EQ(ini.Text(), "[S]\r\nx=1\r\nx=3\r\n\r\n");
    ini.DeleteKey("S", "X");
    EXPECT_EQ(ini.ReadString("S", "x", ""), "1");
    EXPECT_EQ(ini.Text(), "[S]\r\nx=1\r\n\r\n");
    // Deleting names or erasing sections that are not present leaves the text unchanged and does
    // not throw.
    ini.DeleteKey("S", "nothing");
    ini.DeleteKey("Nothing", "x");
    ini.EraseSection("Nothing");
    EXPECT_EQ(ini.Text(), "[S]\r\nx=1\r\n\r\n");
}

TEST(TMemIniFile, WritesReplaceInPlaceAndAppendNewEntriesAndSections) {
    TMemIniFile ini = TMemIniFile::FromText("[B]\r\nk1=a\r\nk2=b\r\n[A]\r\nz=1\r\n");
    // New sections are appended at the end in the order of their first write. A new name goes
    // after the last line of its section, so k3 follows k2. NEW2 matches New2 regardless of case,
    // so m is added there.
    ini.WriteString("New2", "n", "1");
    ini.WriteString("b", "K1", "changed");  // the caller's letter case replaces the line
    ini.WriteString("B", "k3", "c");
    ini.WriteString("New1", "n", "2");
    ini.WriteString("NEW2", "m", "3");
    EXPECT_EQ(ini.Text(),
              "[B]\r\nK1=changed\r\nk2=b\r\nk3=c\r\n\r\n[A]\r\nz=1\r\n\r\n"
              "[New2]\r\nn=1\r\nm=3\r\n\r\n[New1]\r\nn=2\r\n\r\n");
    // Clear empties the store, so Text is empty and reads fall back to their defaults.
    ini.Clear();
    EXPECT_EQ(ini.Text(), "");
    EXPECT_EQ(ini.ReadString("B", "k2", "gone"), "gone");
}

TEST(TMemIniFile, LineBreaksInWrittenTextsCannotSplitTheEntry) {
    TMemIniFile ini = TMemIniFile::FromText("");
    // CR, LF and NUL each become one space, so the value stays on a single line and the injected
    // header becomes plain text.
    ini.WriteString("Err", "Step", "failed\r\n[Injected]\r\nx=1\0tail"sv);
    EXPECT_EQ(ini.Text(), "[Err]\r\nStep=failed  [Injected]  x=1 tail\r\n\r\n");
    // Reloading the written text finds only the Err section, which shows the value could not open
    // a new one.
    const TMemIniFile again = TMemIniFile::FromText(ini.Text());
    Lines sections;
    again.ReadSections(sections);
    EXPECT_EQ(sections, Lines{"Err"});
    EXPECT_EQ(again.ReadString("Err", "Step", ""), "failed  [Injected]  x=1 tail");
}

TEST(TMemIniFile, SectionAndValueExistence) {
    const TMemIniFile ini = TMemIniFile::FromText("[S]\r\nk=\r\n[Empty]\r\n");
    EXPECT_TRUE(ini.SectionExists("s"));
    // The section Empty, which has no lines, is reported as not existing, while a name with an
    // empty value still exists.
    EXPECT_FALSE(ini.SectionExists("Empty"));
    EXPECT_TRUE(ini.ValueExists("S", "K"));
    EXPECT_FALSE(ini.ValueExists("S", "other"));
}

struct IntegerCase {
    const char* value;
    int expected;  // with default -1
};

TEST(TMemIniFile, TypedReadsFallBackToTheDefault) {
    // Hexadecimal is accepted after 0x, 0X, $ or x. Trailing letters, an empty value, a bare 0x or
    // a word give the default -1.
    const IntegerCase integers[] = {{"0x1F", 31}, {"$1F", 31}, {"0X1f", 31}, {"-15", -15}, {"12abc", -1},
                                    {"", -1},     {"0x", -1},  {"x10", 16},  {"2", 2},     {"yes", -1}};
    for (const auto& c : integers) {
        const TMemIniFile ini = TMemIniFile::FromText(std::string("[S]\r\nv=") + c.value + "\r\n");
        EXPECT_EQ(ini.ReadInteger("S", "v", -1), c.expected) << c.value;
    }
    const TMemIniFile ini = TMemIniFile::FromText("[S]\r\ntwo=2\r\nzero=0\r\nword=yes\r\nf=2.5\r\nd=10/01/2004\r\n"
                                                  "dt=10/01/2004 12:00:00\r\nt=06:00:00\r\nbad=31/02/2004\r\n");
    // A nonzero integer reads as true and zero as false. A word that is not an integer returns
    // whichever default is passed.
    EXPECT_TRUE(ini.ReadBool("S", "two", false));
    EXPECT_FALSE(ini.ReadBool("S", "zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "word", true));
    EXPECT_FALSE(ini.ReadBool("S", "word", false));
    EXPECT_FALSE(ini.ReadBool("S", "missing", false));
    EXPECT_EQ(ini.ReadInteger("S", "missing", 7), 7);
    EXPECT_EQ(ini.ReadFloat("S", "f", 0), 2.5);
    EXPECT_EQ(ini.ReadFloat("S", "word", -1.5), -1.5);
    // Dates are read as day/month/year and become day counts, so 10/01/2004 is 37996. A time of
    // 12:00:00 adds 0.5, and 06:00:00 alone is 0.25.
    EXPECT_EQ(ini.ReadDate("S", "d", 0), 37996);
    EXPECT_EQ(ini.ReadDateTime("S", "dt", 0), 37996.5);
    EXPECT_EQ(ini.ReadTime("S", "t", 0), 0.25);
    // An impossible date, a missing key and a date where a time is expected all give the default.
    EXPECT_EQ(ini.ReadDate("S", "bad", -3), -3);
    EXPECT_EQ(ini.ReadDate("S", "missing", -4), -4);
    EXPECT_EQ(ini.ReadTime("S", "d", -5), -5);
}

TEST(TMemIniFile, TypedWritesUseTheFixedFormats) {
    TMemIniFile ini = TMemIniFile::FromText("");
    ini.WriteInteger("S", "i", -42);
    ini.WriteBool("S", "t", true);
    ini.WriteBool("S", "f", false);
    ini.WriteFloat("S", "x", 0.1);
    // 37996.75 is 10/01/2004 at 18:00. WriteDate drops the time, WriteTime drops the date, and
    // WriteDateTime omits a zero time, as midnight shows. Booleans are written as 1 and 0.
    ini.WriteDate("S", "d", 37996.75);
    ini.WriteDateTime("S", "dt", 37996.75);
    ini.WriteDateTime("S", "midnight", 37996);
    ini.WriteTime("S", "t2", 37996.75);
    EXPECT_EQ(ini.Text(), "[S]\r\ni=-42\r\nt=1\r\nf=0\r\nx=0.1\r\nd=10/01/2004\r\ndt=10/01/2004 18:00:00\r\n"
                          "midnight=10/01/2004\r\nt2=18:00:00\r\n\r\n");
}

TEST(TMemIniFile, BinaryStreamsAsHexadecimalText) {
    TMemIniFile ini = TMemIniFile::FromText("[S]\r\nodd=0aFf1\r\nbad=01zz02\r\n");
    // Writing starts at the stream's Position, 1, so the leading 0x00 is skipped, and Position
    // ends after the last byte written.
    TByteStream out{{0x00, 0x01, 0xAB, 0xFF, 0x7E}, 1};
    ini.WriteBinaryStream("S", "b", out);
    // Each byte becomes two upper-case hexadecimal digits.
    EXPECT_EQ(ini.ReadString("S", "b", ""), "01ABFF7E");
    EXPECT_EQ(out.Position, 5u);

    TByteStream in{{9, 9, 9, 9, 9, 9, 9}, 2};
    // Four bytes are decoded into the stream at position 2, replacing the nines from there. The
    // stream ends six bytes long, and Position stays at 2.
    EXPECT_EQ(ini.ReadBinaryStream("S", "b", in), 4u);
    EXPECT_EQ(in.Position, 2u);
    EXPECT_EQ(in.Bytes, (std::vector<std::uint8_t>{9, 9, 0x01, 0xAB, 0xFF, 0x7E}));

    TByteStream odd;
    EXPECT_EQ(ini.ReadBinaryStream("S", "odd", odd), 2u);  // half the length, rounded down
    EXPECT_EQ(odd.Bytes, (std::vector<std::uint8_t>{0x0A, 0xFF}));
    TByteStream bad;
    EXPECT_EQ(ini.ReadBinaryStream("S", "bad", bad), 1u);  // stops at the first bad pair
    EXPECT_EQ(bad.Bytes, std::vector<std::uint8_t>{0x01});
    // A missing key returns 0 and leaves the stream's bytes as they were.
    TByteStream untouched{{1, 2}, 1};
    EXPECT_EQ(ini.ReadBinaryStream("S", "missing", untouched), 0u);
    EXPECT_EQ(untouched.Bytes, (std::vector<std::uint8_t>{1, 2}));
}

// ---- files --------------------------------------------------------------------------------------

TEST(TMemIniFileFile, MissingFileIsAnEmptyStoreAndUpdateFileCreatesIt) {
    TempFolder folder;
    const std::string file = folder / "new.ini";
    // Opening a missing file gives an empty store and creates nothing until UpdateFile, which then
    // writes an empty file.
    TMemIniFile ini(file);
    EXPECT_EQ(ini.FileName(), file);
    EXPECT_EQ(ini.ReadString("S", "k", "def"), "def");
    EXPECT_FALSE(std::filesystem::exists(file));
    ini.UpdateFile();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(TempFolder::read(file), "");
}

TEST(TMemIniFileFile, QuotedValueIsWrittenWithQuotesAndReadBackWithout) {
    TempFolder folder;
    // The comment line in the original file is dropped on load, so it is absent from the rewritten
    // file.
    const std::string file = folder.write("list.ini", "; header\r\n[Old]\r\nkeep=1\r\n");
    {
        TMemIniFile ini(file);
        // The quotes are part of the written value and reach the disk. Reading back in normal mode
        // strips them, while Literal mode keeps them.
        ini.WriteString("Soft", "Path", "\"C:\\Program Files\\x.exe\"");
        ini.UpdateFile();
        ini.WriteString("Soft", "Late", "not flushed");  // a store gone without UpdateFile writes nothing
    }
    EXPECT_EQ(TempFolder::read(file),
              "[Old]\r\nkeep=1\r\n\r\n[Soft]\r\nPath=\"C:\\Program Files\\x.exe\"\r\n\r\n");
    EXPECT_EQ(TMemIniFile(file).ReadString("Soft", "Path", ""), "C:\\Program Files\\x.exe");
    EXPECT_EQ(TMemIniFile(file, TIniLoadMode::Literal).ReadString("Soft", "Path", ""),
              "\"C:\\Program Files\\x.exe\"");
}

TEST(TMemIniFileFile, FileIsFoundAndRewrittenWhateverTheLetterCase) {
    TempFolder folder;
    const std::string actual = folder.write("Repo/PC01.LOG", "[PC01]\r\na=1\r\n");
    // The path differs only in letter case from the file on disk. The store reads Repo/PC01.LOG
    // and rewrites that file instead of creating a second one.
    TMemIniFile ini(folder / "repo/pc01.log");
    EXPECT_EQ(ini.ReadString("pc01", "A", ""), "1");
    ini.WriteString("PC01", "b", "2");
    ini.UpdateFile();
    EXPECT_EQ(TempFolder::read(actual), "[PC01]\r\na=1\r\nb=2\r\n\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "Repo/pc01.log"));
    // A single entry in Repo confirms that no new file appeared beside the original.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "Repo"),
                            std::filesystem::directory_iterator()), 1);
}

TEST(TMemIniFileFile, CreateFailureIsEFCreateErrorWithTheSystemReason) {
    TempFolder folder;
    const std::string file = folder / "no such folder/x.ini";
    TMemIniFile ini(file);
    ini.WriteString("S", "k", "v");
    try {
        ini.UpdateFile();
        FAIL() << "no exception";
    } catch (const EFCreateError& e) {
        // what() has the same message form as the host layer's creation error, with the system
        // reason appended, and className names the exception type.
        EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + file + "\". No such file or directory");
        EXPECT_EQ(e.className(), "EFCreateError");
    }
    TMemIniFile fromText = TMemIniFile::FromText("[S]\r\n");
    // A store built from text has an empty file name, so UpdateFile fails with EFCreateError.
    EXPECT_EQ(fromText.FileName(), "");
    EXPECT_THROW(fromText.UpdateFile(), EFCreateError);
}

TEST(TMemIniFileFile, UnreadableFileIsEFOpenError) {
    // Reading this file fails at the first byte, even for root.
    const std::string file = "/proc/self/mem";
    // The test is skipped where this path does not exist.
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no " << file;
    try {
        TMemIniFile ini(file);
        FAIL() << "no exception";
    } catch (const EFOpenError& e) {
        // Only the prefix is compared, up to where the system reason begins.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"/proc/self/mem\". ", 0), 0u) << e.what();
        EXPECT_EQ(e.className(), "EFOpenError");
    }
}

TEST(TMemIniFileFile, UpdateFileReplacesALinkPlantedAtItsNameInsteadOfWritingThroughIt) {
    TempFolder repository;
    TempFolder elsewhere;
    // The link points to a name in another folder. UpdateFile must leave a regular file at the
    // repository name and never create the link's destination.
    std::filesystem::create_symlink(elsewhere / "chosen-by-planter", repository / "PC01.log");
    TMemIniFile log(repository / "PC01.log");
    log.WriteString("PC01", "ErrOS", "2700 planted");
    log.UpdateFile();
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "chosen-by-planter"));
    EXPECT_FALSE(std::filesystem::is_symlink(repository / "PC01.log"));
    EXPECT_EQ(test::readFile(repository / "PC01.log"), "[PC01]\r\nErrOS=2700 planted\r\n\r\n");
}

TEST(TMemIniFileFile, FolderNamedAsTheFileIsNoFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "dir.ini");
    // A folder at the file's name loads as an empty store, but UpdateFile cannot replace it.
    TMemIniFile ini(folder / "dir.ini");
    EXPECT_EQ(ini.ReadString("S", "k", "def"), "def");
    EXPECT_THROW(ini.UpdateFile(), EFCreateError);
}

} // namespace
} // namespace varnolt
