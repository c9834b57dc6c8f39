#pragma once
// What the ANSI registry calls answer, and what the backend makes of it. Win32Registry.cpp makes
// the calls (RegOpenKeyExA, RegQueryValueExA) and hands their answers here: the key path, the access
// of a view, which results mean "no such key or value", and the raw form of a value.
#include <cstdint>
#include <string>

#include "platform/Registry.h"

namespace varnolt::platform::win32 {

// The result codes of the registry calls that the backend tells apart (the system's error numbers).
inline constexpr long kErrorSuccess = 0;
inline constexpr long kErrorFileNotFound = 2;
inline constexpr long kErrorPathNotFound = 3;
inline constexpr long kErrorAccessDenied = 5;

// The access rights of a key opened for reading, and the flags that choose a view.
inline constexpr std::uint32_t kKeyRead = 0x20019;
inline constexpr std::uint32_t kKeyView64 = 0x0100;
inline constexpr std::uint32_t kKeyView32 = 0x0200;

// The value types of the registry (REG_SZ …) as the calls report them.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegMultiSz = 7;
inline constexpr std::uint32_t kRegQword = 11;

// The key path as the calls take it: "\System\X\" names the key "System\X".
std::string registryKeyPath(const std::string& path);

// The access asked when opening a key in `view`. The view flags are only given where the system has
// two views: older systems refuse them.
std::uint32_t keyAccessFor(RegView view, bool twoViews);

enum class RegistryOutcome { Answered, Missing, Failed };
// An open that found no key, or a key this user may not read, is a missing key (the census reads
// what it may); any other failure is a failure.
RegistryOutcome keyOpenOutcome(long result);
// A value query: only "not found" is a missing value.
RegistryOutcome valueQueryOutcome(long result);

// The value in RegValue's raw form from the type and the bytes the query wrote. Strings (REG_SZ,
// REG_EXPAND_SZ, REG_MULTI_SZ) always end with their NUL, and a multi-string with one more, even
// when they were stored without; REG_EXPAND_SZ stays unexpanded. Every other type keeps its bytes.
RegValue registryValueOf(std::uint32_t type, std::string bytes);

} // namespace varnolt::platform::win32
