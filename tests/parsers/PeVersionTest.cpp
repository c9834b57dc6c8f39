#include "platform/parsers/PeVersion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/TestExecutables.h"

namespace varnolt::platform {
namespace {

using varnolt::testing::readTestExecutable;

struct BuiltFile {
    const char* Name;
    FileVersion Version;
};
void PrintTo(const BuiltFile& file, std::ostream* out) { *out << file.Name; }

class PeVersionOfBuiltFile : public ::testing::TestWithParam<BuiltFile> {};

TEST_P(PeVersionOfBuiltFile, ReadsTheFileVersionOfTheFixedRecord) {
    SKIP_WITHOUT_TEST_EXECUTABLES();
    const auto version = ReadPeFileVersion(readTestExecutable(GetParam().Name));
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(*version, GetParam().Version);
}

INSTANTIATE_TEST_SUITE_P(Images, PeVersionOfBuiltFile,
                         ::testing::Values(BuiltFile{"word2003.exe", {11, 0, 5604, 0}},
                                           BuiltFile{"excel2003.exe", {11, 0, 6355, 0}},
                                           BuiltFile{"excelxp.exe", {10, 0, 2627, 1}},
                                           BuiltFile{"word2007.exe", {12, 0, 4518, 1014}},
                                           BuiltFile{"word2003-pe32.exe", {11, 0, 5604, 0}}),
                         [](const ::testing::TestParamInfo<BuiltFile>& info) {
                             std::string name = info.param.Name;
                             for (char& c : name) if (c == '.' || c == '-') c = '_';
                             return name;
                         });

TEST(PeVersion, FileWithoutVersionResourceHasNone) {
    SKIP_WITHOUT_TEST_EXECUTABLES();
    EXPECT_FALSE(ReadPeFileVersion(readTestExecutable("noversion.exe")).has_value());
}

TEST(PeVersion, BytesThatAreNoImageHaveNone) {
    EXPECT_FALSE(ReadPeFileVersion("").has_value());
    EXPECT_FALSE(ReadPeFileVersion("MZ").has_value());
    EXPECT_FALSE(ReadPeFileVersion(std::string(4096, '\0')).has_value());
    EXPECT_FALSE(ReadPeFileVersion("[DefDates]\r\nCurDefs=20031215.018\r\n").has_value());
}

// Where the fixed file-information record starts: its signature BD 04 EF FE.
std::size_t fixedRecordOffset(const std::string& image) {
    const std::size_t at = image.find("\xBD\x04\xEF\xFE");
    EXPECT_NE(at, std::string::npos);
    return at;
}

void put32(std::string& image, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) image[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t get32(const std::string& image, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(image[offset + i]);
    return value;
}

// A file cut anywhere before the end of the fixed record has no version; once the record is whole,
// the version is there (everything the reader follows comes before it).
TEST(PeVersion, TruncatedCopiesHaveAVersionOnlyOnceTheFixedRecordIsWhole) {
    SKIP_WITHOUT_TEST_EXECUTABLES();
    for (const char* name : {"word2003.exe", "word2003-pe32.exe"}) {
        const std::string image = readTestExecutable(name);
        const std::size_t recordEnd = fixedRecordOffset(image) + 52;
        for (std::size_t length = 0; length <= image.size(); ++length) {
            const auto version = ReadPeFileVersion(std::string_view(image).substr(0, length));
            ASSERT_EQ(version.has_value(), length >= recordEnd) << name << " cut to " << length << " bytes";
        }
    }
}

TEST(PeVersion, CorruptedHeadersAndDirectoriesGiveNoVersion) {
    SKIP_WITHOUT_TEST_EXECUTABLES();
    const std::string image = readTestExecutable("word2003.exe");
    const std::size_t pe = get32(image, 0x3C);
    const std::size_t optional = pe + 24;
    const std::size_t resourceDirectoryEntry = optional + 112 + 2 * 8; // PE32+ data directories
    const std::size_t record = fixedRecordOffset(image);

    struct Corruption {
        const char* What;
        std::size_t Offset;
        std::uint32_t Value;
    };
    const Corruption corruptions[] = {
        {"DOS signature", 0, 0x00005A4E},
        {"PE header offset past the end", 0x3C, 0xFFFFFFF0},
        {"PE signature", pe, 0x00004551},
        {"optional header magic", optional, 0x0000030B},
        {"no resource directory entry", optional + 108, 2},
        {"resource directory outside every section", resourceDirectoryEntry, 0x7FFF0000},
        {"fixed record signature", record, 0xFEEF04BC},
    };
    for (const Corruption& corruption : corruptions) {
        std::string copy = image;
        put32(copy, corruption.Offset, corruption.Value);
        EXPECT_FALSE(ReadPeFileVersion(copy).has_value()) << corruption.What;
    }
}

// Every single byte of the file set to 0x00 or 0xFF: the reader never reads outside the bytes (the
// sanitizer build checks this) and either finds the version or reports none, never another one
// unless the byte is one of the version words themselves.
TEST(PeVersion, AnySingleCorruptedByteGivesTheVersionOrNone) {
    SKIP_WITHOUT_TEST_EXECUTABLES();
    const std::string image = readTestExecutable("excel2003.exe");
    const std::size_t versionWords = fixedRecordOffset(image) + 8;
    const FileVersion expected{11, 0, 6355, 0};
    for (std::size_t offset = 0; offset < image.size(); ++offset) {
        if (offset >= versionWords && offset < versionWords + 8) continue;
        for (const char value : {'\x00', '\xFF'}) {
            std::string copy = image;
            copy[offset] = value;
            const auto version = ReadPeFileVersion(copy);
            if (version) {
                ASSERT_EQ(*version, expected) << "byte " << offset;
            }
        }
    }
}

} // namespace
} // namespace varnolt::platform
