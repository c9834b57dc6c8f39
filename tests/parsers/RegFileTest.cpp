/*
 * Feeds the .reg export parser both header forms ("Windows Registry Editor Version 5.00" and
 * "REGEDIT4") in UTF-16LE, UTF-8 and ANSI bytes, and checks each change it emits: kind, root, key
 * path, value name, typed data bytes and source line. Expected key paths leave out the root name,
 * and string data keeps its terminating zero byte. Non-ASCII text is compared as single narrow
 * bytes, so the tests also fix how the parser narrows wide text. Error cases compare the whole
 * EReadError message, which starts with the file name and the line number.
 */
#include "platform/parsers/RegFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/Errors.h"

namespace varnolt::platform {
namespace {

using Kind = RegFileChange::Kind;

// The bytes of `text` (ASCII and Latin-1 code points written as \xNN) as UTF-16LE with its mark.
std::string utf16le(const std::u16string& text, bool mark = true) {
    // FF FE is the little-endian byte-order mark; with mark=false the parser has to tell the
    // encoding from the bytes of the header text itself.
    std::string bytes = mark ? std::string("\xFF\xFE") : std::string();
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Returns the EReadError message, or "(no error)" when parsing succeeds, so every case ends in a
// string compare; exceptions of other types still escape the helper.
std::string readErrorOf(std::string_view bytes) {
    try {
        parseRegFile(bytes, "test.reg");
    } catch (const EReadError& e) {
        return e.message();
    }
    return "(no error)";
}

TEST(RegFile, Version5Utf16EveryValueType) {
    const std::u16string text =
        u"Windows Registry Editor Version 5.00\r\n"
        u"\r\n"
        u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Caf\u00e9]\r\n"
        u"@=\"default\"\r\n"
        u"\"Path\"=\"C:\\\\Program Files\\\\Caf\u00e9\\\\\"\r\n"
        u"\"Quote\"=\"say \\\"hi\\\"\"\r\n"
        u"\"Count\"=dword:0000002a\r\n"
        u"\"Blob\"=hex:01,ff,00\r\n"
        u"\"Expand\"=hex(2):25,00,41,00,25,00,00,00\r\n"
        u"\"Multi\"=hex(7):61,00,00,00,e9,00,00,00,00,00\r\n"
        u"\"Sz\"=hex(1):4f,00,4b,00,00,00\r\n"
        u"\"QWord\"=hex(b):01,00,00,00,00,00,00,00\r\n"
        u"\"Euro\"=\"\u20ac5\"\r\n"
        u"\"Gone\"=-\r\n";
    const RegFile file = parseRegFile(utf16le(text), "test.reg");
    EXPECT_TRUE(file.unicode);
    // One AddKey for the section, ten SetValue lines and one DeleteValue make twelve changes.
    ASSERT_EQ(file.changes.size(), 12u);
    EXPECT_EQ(file.changes[0].kind, Kind::AddKey);
    // The HKEY_LOCAL_MACHINE prefix is dropped, and é (U+00E9) is stored as the single byte E9.
    EXPECT_EQ(file.changes[0].keyPath, "SOFTWARE\\Caf\xE9");
    // Lines count from 1 in the decoded text, and the byte-order mark adds none, so the key on the
    // third text line reports 3.
    EXPECT_EQ(file.changes[0].line, 3);

    struct Expected {
        std::string name;
        RegType type;
        std::string data;
    };
    // Each data string gives its length because it contains zeros, e.g. "default" is 7 bytes plus
    // its terminator, 8. In a version 5 file, UTF-16 hex(2), hex(7) and hex(1) data is narrowed:
    // 25,00,41,00,25,00,00,00 becomes "%A%\0", 4 bytes. hex(1) reads as a plain String, hex(b)
    // keeps its 8 raw bytes as a QWord, and U+20AC becomes byte 80.
    const std::vector<Expected> expected = {
        {"", RegType::String, std::string("default\0", 8)},
        {"Path", RegType::String, std::string("C:\\Program Files\\Caf\xE9\\\0", 23)},
        {"Quote", RegType::String, std::string("say \"hi\"\0", 9)},
        {"Count", RegType::DWord, std::string("\x2a\0\0\0", 4)},
        {"Blob", RegType::Binary, std::string("\x01\xFF\x00", 3)},
        {"Expand", RegType::ExpandString, std::string("%A%\0", 4)},
        {"Multi", RegType::MultiString, std::string("a\0\xE9\0\0", 5)},
        {"Sz", RegType::String, std::string("OK\0", 3)},
        {"QWord", RegType::QWord, std::string("\x01\0\0\0\0\0\0\0", 8)},
        {"Euro", RegType::String, std::string("\x80" "5\0", 3)},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // changes[0] is the AddKey, so expected row i is checked against change i + 1.
        const auto& change = file.changes[i + 1];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(change.kind, Kind::SetValue);
        EXPECT_EQ(change.keyPath, "SOFTWARE\\Caf\xE9");
        EXPECT_EQ(change.valueName, expected[i].name);
        EXPECT_EQ(change.value.type, expected[i].type);
        EXPECT_EQ(change.value.data, expected[i].data);
    }
    EXPECT_EQ(file.changes[11].kind, Kind::DeleteValue);
    EXPECT_EQ(file.changes[11].valueName, "Gone");
    EXPECT_EQ(file.changes[11].line, 14);
}

TEST(RegFile, Version5InUtf8AndUtf16WithoutMark) {
    const std::string utf8 = "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"\xC3\xA9t\xC3\xA9\"\n";
    // Plain UTF-8, UTF-8 behind the EF BB BF mark, and UTF-16LE without a mark must all give the
    // same result: é, written as C3 A9 or as E9 00, is stored as E9.
    for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8,
                                     utf16le(u"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"\u00e9t\u00e9\"\n", false)}) {
        const RegFile file = parseRegFile(bytes, "test.reg");
        ASSERT_EQ(file.changes.size(), 2u);
        // "été" narrows to 3 bytes, plus the terminating zero.
        EXPECT_EQ(file.changes[1].value.data, std::string("\xE9t\xE9\0", 4));
    }
}

TEST(RegFile, Regedit4KeepsAnsiBytes) {
    const std::string bytes =
        "REGEDIT4\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\Net\\0000]\r\n"
        "\"DriverDesc\"=\"Carte r\xE9seau\"\r\n"
        "\"Expand\"=hex(2):25,41,25,00\r\n"
        "\"Multi\"=hex(7):61,00,e9,00,00\r\n";
    // A REGEDIT4 file is not Unicode. String bytes pass through untouched, and hex(2)/hex(7) bytes
    // are kept as given, one byte per character, so 25,41,25,00 is already "%A%\0".
    const RegFile file = parseRegFile(bytes, "test.reg");
    EXPECT_FALSE(file.unicode);
    ASSERT_EQ(file.changes.size(), 4u);
    // "Carte r\xE9seau" is 12 bytes plus the terminator, 13.
    EXPECT_EQ(file.changes[1].value.data, std::string("Carte r\xE9seau\0", 13));
    EXPECT_EQ(file.changes[2].value.type, RegType::ExpandString);
    EXPECT_EQ(file.changes[2].value.data, std::string("%A%\0", 4));
    EXPECT_EQ(file.changes[3].value.data, std::string("a\0\xE9\0\0", 5));
}

TEST(RegFile, ContinuationLinesCommentsAndKeyDeletion) {
    const std::string bytes =
        "REGEDIT4\n"
        "; exported for the tests\n"
        "[HKEY_LOCAL_MACHINE\\A]\n"
        "\"Long\"=hex:01,02,\\\n"
        "  03,04,\\\n"
        "  05\n"
        "  ; an indented comment\n"
        "\"Next\"=dword:1\n"
        "[-HKEY_LOCAL_MACHINE\\A\\Old]\n"
        "\"Ignored\"=\"after a deleted key\"\n"
        "[HKEY_LOCAL_MACHINE]\n"
        "\"AtRoot\"=\"r\"\n";
    const RegFile file = parseRegFile(bytes, "test.reg");
    // The six changes are: AddKey A, Long, Next, DeleteKey A\Old, AddKey at the root, and AtRoot.
    // The "Ignored" line under a deleted key adds nothing.
    ASSERT_EQ(file.changes.size(), 6u);
    // A trailing backslash carries the hex list onto the next line, so the three text lines join
    // into five bytes.
    EXPECT_EQ(file.changes[1].value.data, "\x01\x02\x03\x04\x05");
    EXPECT_EQ(file.changes[1].line, 4);
    EXPECT_EQ(file.changes[2].valueName, "Next");
    // dword: accepts fewer than eight digits, so "1" reads as the value 1.
    EXPECT_EQ(file.changes[2].value.dword(), 1u);
    EXPECT_EQ(file.changes[2].line, 8);
    EXPECT_EQ(file.changes[3].kind, Kind::DeleteKey);
    EXPECT_EQ(file.changes[3].keyPath, "A\\Old");
    EXPECT_EQ(file.changes[4].kind, Kind::AddKey);
    // A section naming only the root gives the empty key path.
    EXPECT_EQ(file.changes[4].keyPath, "");
    EXPECT_EQ(file.changes[5].valueName, "AtRoot");
}

TEST(RegFile, OtherRootsAreReadButGiveNoChanges) {
    const std::string bytes =
        "REGEDIT4\n"
        "[HKEY_CLASSES_ROOT\\Software\\X]\n"
        "\"Classes\"=\"c\"\n"
        "[hkey_local_machine\\Software\\X]\n"
        "\"Machine\"=\"m\"\n"
        "[HKEY_USERS\\.DEFAULT]\n"
        "\"Bad\"=dword:zz\n";
    // The bad dword under HKEY_USERS still raises an error, so values under roots that yield no
    // changes are parsed all the same.
    EXPECT_EQ(readErrorOf(bytes), "test.reg:7: malformed dword value (expected 1 to 8 hexadecimal digits)");
    // Cutting the text before [HKEY_USERS leaves the HKEY_CLASSES_ROOT section, which yields
    // nothing, and the lower-case hkey_local_machine section, which yields the two changes.
    const RegFile file = parseRegFile(bytes.substr(0, bytes.find("[HKEY_USERS")), "test.reg");
    ASSERT_EQ(file.changes.size(), 2u);
    EXPECT_EQ(file.changes[0].keyPath, "Software\\X");
    EXPECT_EQ(file.changes[1].valueName, "Machine");
}

TEST(RegFile, CurrentUserChangesCarryTheirRoot) {
    const RegFile file = parseRegFile("REGEDIT4\n"
                                      "[HKEY_CURRENT_USER\\Software\\X]\n"
                                      "\"User\"=\"u\"\n"
                                      "[-HKEY_CURRENT_USER\\Software\\Old]\n"
                                      "[HKEY_LOCAL_MACHINE\\Software\\X]\n"
                                      "\"Machine\"=\"m\"\n",
                                      "test.reg");
    using Kind = RegFileChange::Kind;
    ASSERT_EQ(file.changes.size(), 5u);
    // A HKEY_CURRENT_USER deletion keeps its root too, and the later HKEY_LOCAL_MACHINE section
    // switches the root back.
    const std::vector<std::pair<Kind, RegRoot>> expected = {{Kind::AddKey, RegRoot::CurrentUser},
                                                            {Kind::SetValue, RegRoot::CurrentUser},
                                                            {Kind::DeleteKey, RegRoot::CurrentUser},
                                                            {Kind::AddKey, RegRoot::LocalMachine},
                                                            {Kind::SetValue, RegRoot::LocalMachine}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(file.changes[i].kind, expected[i].first) << i;
        EXPECT_EQ(file.changes[i].root, expected[i].second) << i;
    }
    // Deleting a whole root is refused, and the message names that root.
    EXPECT_EQ(readErrorOf("REGEDIT4\n[-HKEY_CURRENT_USER]\n"), "test.reg:2: HKEY_CURRENT_USER itself cannot be deleted");
}

TEST(RegFile, MalformedLinesNameFileAndLine) {
    struct Case {
        std::string body; // after "REGEDIT4\n[HKEY_LOCAL_MACHINE\A]\n", so the faulty line is line 3
        std::string problem;
    };
    // An over-long dword and an empty one share a message. A hex byte fails on a non-hex digit, on
    // three digits, or on an empty item between commas.
    const std::vector<Case> cases = {
        {"\"N\"=dword:123456789", "malformed dword value (expected 1 to 8 hexadecimal digits)"},
        {"\"N\"=dword:", "malformed dword value (expected 1 to 8 hexadecimal digits)"},
        {"\"N\"=hex:1,0g", "malformed byte in hex: list (expected 00 to ff)"},
        {"\"N\"=hex:100", "malformed byte in hex: list (expected 00 to ff)"},
        {"\"N\"=hex:01,,02", "malformed byte in hex: list (expected 00 to ff)"},
        {"\"N\"=hex(2:00", "malformed hex(type): value"},
        {"\"N\"=hex(xyz):00", "malformed value type in hex(type):"},
        {"\"N\"=\"open", "missing closing quote"},
        {"\"N\"=\"a\" b", "unexpected text after the closing quote"},
        {"\"N\" \"x\"", "missing '=' after the value name"},
        {"\"N\"=qword:1", "unknown value type (expected \"text\", dword:, hex:, hex(type): or -)"},
        {"N=1", "unrecognized line (expected [key], \"name\"=value, @=value or ; comment)"},
        {"[HKEY_LOCAL_MACHINE\\B", "missing ']' at the end of the key name"},
        {"[HKLM\\B]", "unknown registry root \"HKLM\""},
        {"[-HKEY_LOCAL_MACHINE\\]", "HKEY_LOCAL_MACHINE itself cannot be deleted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(readErrorOf("REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n" + c.body + "\n"), "test.reg:3: " + c.problem);
    }
}

TEST(RegFile, HeaderAndPlacementErrors) {
    const std::string notExport =
        "test.reg:1: not a registry export (the first line must be \"Windows Registry Editor Version 5.00\" or \"REGEDIT4\")";
    EXPECT_EQ(readErrorOf(""), notExport);
    EXPECT_EQ(readErrorOf("[HKEY_LOCAL_MACHINE\\A]\n"), notExport);
    EXPECT_EQ(readErrorOf("Windows Registry Editor Version 4.00\n"), notExport);
    EXPECT_EQ(readErrorOf("\n\nREGEDIT4\n\"N\"=\"v\"\n"), "test.reg:4: value before the first key");
    // A UTF-16 file reports the same line numbers as its text.
    EXPECT_EQ(readErrorOf(utf16le(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"N\"=dword:x\r\n")),
              "test.reg:4: malformed dword value (expected 1 to 8 hexadecimal digits)");
}

TEST(RegFile, LoadNamesTheMissingFile) {
    try {
        // A path that cannot be opened raises EFOpenError, not EReadError, and the message
        // contains the path.
        loadRegFile("/nonexistent/registry.reg");
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.message().find("/nonexistent/registry.reg"), std::string::npos);
    }
}

} // namespace
} // namespace varnolt::platform
