#pragma once
// Read-only access to HKEY_LOCAL_MACHINE and to HKEY_CURRENT_USER (the hive of the user who runs the
// census). Key paths are backslash-separated, compared without regard to letter case; leading and
// trailing backslashes are ignored ("\System\X\" is "System\X").
//
// On 64-bit Windows the machine's SOFTWARE key has two views: the 64-bit programs' and the 32-bit
// programs' (stored under "SOFTWARE\Wow6432Node"). A 32-bit system has one view, which every view
// names.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt::platform {

enum class RegType { None = 0, String = 1, ExpandString = 2, Binary = 3, DWord = 4, MultiString = 7, QWord = 11 };

// A value as the ANSI registry functions return it: `data` holds the raw bytes, strings in
// Windows-1252 with their terminating NUL (a multi-string: each string NUL-terminated, then one
// more NUL), a DWORD as 4 little-endian bytes.
struct RegValue {
    RegType type = RegType::None;
    std::string data;

    // The text up to the first NUL (the first string of a multi-string). For a DWORD, its decimal
    // text, as the string readers of the platform give it.
    std::string text() const;
    std::uint32_t dword() const; // 0 when the value is not 4 bytes long
};

// Values in that raw form, built from their content (Windows-1252 texts).
RegValue regSz(std::string_view text);
RegValue regExpandSz(std::string_view text);
RegValue regMultiSz(const std::vector<std::string>& texts);
RegValue regDword(std::uint32_t value);
RegValue regBinary(std::string bytes, RegType type = RegType::Binary);

class RegistryKey {
public:
    virtual ~RegistryKey() = default;
    // Names of the direct subkeys, in the registry's order.
    virtual std::vector<std::string> SubKeyNames() const = 0;
    // The value of that name ("" is the default value); nullopt when missing.
    virtual std::optional<RegValue> ReadValue(const std::string& name) const = 0;

    bool ValueExists(const std::string& name) const { return ReadValue(name).has_value(); }
    // The value's text, or the empty text when the value is missing.
    std::string ReadString(const std::string& name) const;
};

enum class RegRoot { LocalMachine, CurrentUser };

// Native: the view of the running program; Bit32 / Bit64: that view whatever the program is.
enum class RegView { Native, Bit32, Bit64 };

class Registry {
public:
    virtual ~Registry() = default;
    // Opens a key for reading. Returns nullptr when the key does not exist; raises EOSError when
    // the registry itself cannot be read.
    virtual std::unique_ptr<RegistryKey> OpenKey(RegRoot root, RegView view, const std::string& path) = 0;
    // True on a 64-bit system, whose 32-bit and 64-bit views differ.
    virtual bool HasTwoViews() = 0;

    // A key of HKEY_LOCAL_MACHINE in the native view.
    std::unique_ptr<RegistryKey> OpenKeyReadOnly(const std::string& path) {
        return OpenKey(RegRoot::LocalMachine, RegView::Native, path);
    }
    bool KeyExists(const std::string& path) { return OpenKeyReadOnly(path) != nullptr; }
};

} // namespace varnolt::platform
