// Registry answers: key paths, the access of each view, which results are a missing key or value,
// and the raw form of the values that real machines store (strings without their terminator,
// unexpanded REG_EXPAND_SZ, short DWORDs, binary data).
#include <gtest/gtest.h>

#include "platform/win32/answers/RegistryAnswers.h"

namespace varnolt::platform::win32 {
namespace {

using namespace std::string_literals;

// The bytes are what the query wrote. expected is the data after the string forms get their
// terminators, and text is what text() returns for it.
struct ValueCase {
    const char* what;
    std::uint32_t type;
    std::string bytes;    // as RegQueryValueExA wrote them
    RegType expectedType;
    std::string expected; // RegValue::data
    std::string text;     // RegValue::text()
};

class RegistryValueAnswer : public ::testing::TestWithParam<ValueCase> {};

// Each row of the instantiation below runs once through registryValueOf and is checked on its
// type, its data and its text.
TEST_P(RegistryValueAnswer, KeepsTheRawFormWithTerminatedStrings) {
    const ValueCase& c = GetParam();
    const RegValue value = registryValueOf(c.type, c.bytes);
    EXPECT_EQ(value.type, c.expectedType) << c.what;
    EXPECT_EQ(value.data, c.expected) << c.what;
    EXPECT_EQ(value.text(), c.text) << c.what;
}

// REG_SZ and REG_EXPAND_SZ get one NUL only when the last byte is not one, and the bytes after an
// inner NUL stay while text() stops at the first NUL ("OEM"). REG_MULTI_SZ is completed to end
// with two NULs: "a\0b" and "a\0b\0" both become "a\0b\0\0", and an empty value becomes "\0\0".
// DWORD, binary, QWORD and the unlisted type 6 keep their bytes. A four-byte DWORD reads as a
// decimal number (0x2C + 0x01 × 256 = 300), while the other types give their bytes up to the first
// NUL.
INSTANTIATE_TEST_SUITE_P(
    Values, RegistryValueAnswer,
    ::testing::Values(
        ValueCase{"REG_SZ as stored", kRegSz, "Pentium\0"s, RegType::String, "Pentium\0"s, "Pentium"},
        ValueCase{"REG_SZ stored without terminator", kRegSz, "Pentium", RegType::String, "Pentium\0"s, "Pentium"},
        ValueCase{"empty REG_SZ of no bytes", kRegSz, "", RegType::String, "\0"s, ""},
        ValueCase{"REG_SZ with text after its NUL", kRegSz, "OEM\0old\0"s, RegType::String, "OEM\0old\0"s, "OEM"},
        ValueCase{"REG_EXPAND_SZ stays unexpanded", kRegExpandSz, "%SystemRoot%\\Fonts\0"s, RegType::ExpandString,
                  "%SystemRoot%\\Fonts\0"s, "%SystemRoot%\\Fonts"},
        ValueCase{"REG_EXPAND_SZ without terminator", kRegExpandSz, "%ProgramFiles%", RegType::ExpandString,
                  "%ProgramFiles%\0"s, "%ProgramFiles%"},
        ValueCase{"REG_MULTI_SZ as stored", kRegMultiSz, "a\0b\0\0"s, RegType::MultiString, "a\0b\0\0"s, "a"},
        ValueCase{"REG_MULTI_SZ without its last NUL", kRegMultiSz, "a\0b\0"s, RegType::MultiString, "a\0b\0\0"s,
                  "a"},
        ValueCase{"REG_MULTI_SZ without any terminator", kRegMultiSz, "a\0b"s, RegType::MultiString, "a\0b\0\0"s,
                  "a"},
        ValueCase{"empty REG_MULTI_SZ", kRegMultiSz, "", RegType::MultiString, "\0\0"s, ""},
        ValueCase{"REG_DWORD", kRegDword, "\x2C\x01\0\0"s, RegType::DWord, "\x2C\x01\0\0"s, "300"},
        ValueCase{"REG_DWORD of three bytes keeps them", kRegDword, "\x2C\x01\0"s, RegType::DWord, "\x2C\x01\0"s,
                  "\x2C\x01"},
        ValueCase{"REG_BINARY gets no terminator", kRegBinary, "\x01\x02"s, RegType::Binary, "\x01\x02"s,
                  "\x01\x02"},
        ValueCase{"REG_QWORD", kRegQword, "\1\0\0\0\0\0\0\0"s, RegType::QWord, "\1\0\0\0\0\0\0\0"s, "\1"},
        ValueCase{"REG_LINK (6) kept as it is", 6, "\x41\0"s, static_cast<RegType>(6), "\x41\0"s, "A"}));

// dword() reads the little-endian number of a four-byte value. The two-byte value here gives 0
// rather than 300.
TEST(RegistryValueAnswer, DwordReadsAsItsNumberOnlyWhenFourBytesLong) {
    EXPECT_EQ(registryValueOf(kRegDword, "\x2C\x01\0\0"s).dword(), 300u);
    EXPECT_EQ(registryValueOf(kRegDword, "\x2C\x01"s).dword(), 0u);
}

// Any run of backslashes at either end is removed, so "\\\\" gives an empty path. A doubled
// backslash inside the path stays as it is.
TEST(RegistryKeyPath, DropsLeadingAndTrailingDelimiters) {
    const std::pair<std::string, std::string> cases[] = {
        {"\\System\\X\\", "System\\X"}, {"SOFTWARE\\Microsoft", "SOFTWARE\\Microsoft"}, {"\\\\", ""}, {"", ""},
        {"A\\\\B", "A\\\\B"}};
    for (const auto& [path, expected] : cases) EXPECT_EQ(registryKeyPath(path), expected) << path;
}

// The 32-bit or 64-bit view bit is added only when the system has two views. Native never adds a
// bit.
TEST(RegistryViewAccess, AsksAViewOnlyOnASystemWithTwo) {
    struct Case {
        RegView view;
        bool twoViews;
        std::uint32_t access;
    };
    const Case cases[] = {
        {RegView::Native, true, kKeyRead},          {RegView::Native, false, kKeyRead},
        {RegView::Bit32, true, kKeyRead | kKeyView32}, {RegView::Bit64, true, kKeyRead | kKeyView64},
        {RegView::Bit32, false, kKeyRead},          {RegView::Bit64, false, kKeyRead},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyAccessFor(c.view, c.twoViews), c.access)
            << static_cast<int>(c.view) << (c.twoViews ? " two views" : " one view");
}

// Opening a key treats file-not-found, path-not-found and access-denied as a missing key. A value
// query treats only file-not-found as missing. Code 1450 fails both.
TEST(RegistryOutcome, MissingKeysAndValuesAreNotFailures) {
    struct Case {
        long result;
        RegistryOutcome key, value;
    };
    const Case cases[] = {
        {kErrorSuccess, RegistryOutcome::Answered, RegistryOutcome::Answered},
        {kErrorFileNotFound, RegistryOutcome::Missing, RegistryOutcome::Missing},
        {kErrorPathNotFound, RegistryOutcome::Missing, RegistryOutcome::Failed},
        {kErrorAccessDenied, RegistryOutcome::Missing, RegistryOutcome::Failed},
        {1450 /* no system resources */, RegistryOutcome::Failed, RegistryOutcome::Failed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyOpenOutcome(c.result), c.key) << c.result;
        EXPECT_EQ(valueQueryOutcome(c.result), c.value) << c.result;
    }
}

} // namespace
} // namespace varnolt::platform::win32
