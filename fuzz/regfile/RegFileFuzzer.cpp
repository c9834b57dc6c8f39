// Feeds arbitrary bytes to the registry export parser as a profile's registry.reg. The parser may
// only succeed or raise EReadError. What it reads is written back as a REGEDIT4 export (every value
// as hex(type):, so any bytes survive) and read again: both readings must give the same changes.
// The changes are applied to a registry tree, whose last value set must then read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/parsers/RegFile.h"
#include "platform/profile/RegistryTree.h"
#include "shared/Errors.h"

namespace {

using varnolt::platform::RegFile;
using varnolt::platform::RegFileChange;

// Prints which invariant broke before aborting, so the crash report names the failed promise.
void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Puts a backslash before each backslash and double quote and wraps the result in quotes, so a"b
// becomes "a\"b"; every other byte, CR and LF included, passes unchanged.
std::string quoted(std::string_view text) {
    std::string result = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') result += '\\';
        result += c;
    }
    return result + '"';
}

// Writes the type in lower-case hex without leading zeros and each data byte as two hex digits
// joined by commas: type 1 with bytes 0x41, 0x00 gives hex(1):41,00, and empty data gives hex(1):
// alone.
std::string hexData(const varnolt::platform::RegValue& value) {
    static const char* digits = "0123456789abcdef";
    char type[16];
    std::snprintf(type, sizeof type, "%x", static_cast<unsigned>(value.type));
    std::string line = std::string("hex(") + type + "):";
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value.data[i]);
        if (i > 0) line += ",";
        // Before the 17th, 33rd and later bytes, the comma comes first, then a backslash, CR LF
        // and two spaces.
        if (i > 0 && i % 16 == 0) line += "\\\r\n  "; // continuation lines, as the editor wraps
        line += digits[byte >> 4];
        line += digits[byte & 15];
    }
    return line;
}

// Writes the changes in list order, so each value line follows the key line that precedes it in
// the list and lands under the same key when read again.
std::string asRegedit4(const RegFile& file) {
    std::string text = "REGEDIT4\r\n\r\n";
    for (const auto& change : file.changes) {
        switch (change.kind) {
        case RegFileChange::Kind::AddKey: text += "[HKEY_LOCAL_MACHINE\\" + change.keyPath + "]\r\n"; break;
        case RegFileChange::Kind::DeleteKey: text += "[-HKEY_LOCAL_MACHINE\\" + change.keyPath + "]\r\n"; break;
        case RegFileChange::Kind::SetValue: text += quoted(change.valueName) + "=" + hexData(change.value) + "\r\n"; break;
        case RegFileChange::Kind::DeleteValue: text += quoted(change.valueName) + "=-\r\n"; break;
        }
    }
    return text;
}

// Every field but the line number is compared, since the rewritten text puts changes on other
// lines.
bool sameChange(const RegFileChange& a, const RegFileChange& b) {
    return a.kind == b.kind && a.keyPath == b.keyPath && a.valueName == b.valueName && a.value.type == b.value.type &&
           a.value.data == b.value.data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RegFile file;
    try {
        file = varnolt::platform::parseRegFile(bytes, "fuzz.reg");
    } catch (const varnolt::EReadError&) {
        return 0;
    }
    // Line numbers start at 1 and never decrease; equal numbers pass the check.
    int previousLine = 0;
    for (const auto& change : file.changes) {
        check(change.line >= 1 && change.line >= previousLine, "changes come in file order with their lines");
        previousLine = change.line;
    }

    RegFile again;
    try {
        again = varnolt::platform::parseRegFile(asRegedit4(file), "again.reg");
    } catch (const varnolt::EReadError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        check(false, "what was read, written back, reads again");
    }
    check(again.changes.size() == file.changes.size(), "the same number of changes");
    for (std::size_t i = 0; i < file.changes.size(); ++i) check(sameChange(file.changes[i], again.changes[i]), "the same changes");

    varnolt::platform::profile::RegistryTree tree;
    varnolt::platform::profile::applyRegFile(file, tree);
    // Only the last change is checked, because a later change could overwrite or delete an earlier
    // value.
    if (!file.changes.empty() && file.changes.back().kind == RegFileChange::Kind::SetValue) {
        const auto& last = file.changes.back();
        const auto key = tree.Open(last.keyPath);
        check(key != nullptr, "the key of the last value exists");
        const auto value = key->ReadValue(last.valueName);
        check(value && value->type == last.value.type && value->data == last.value.data, "the last value reads back");
    }
    return 0;
}
