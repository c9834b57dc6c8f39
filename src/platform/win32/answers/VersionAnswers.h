#pragma once
// What the version queries answer, and the version facts the backend makes of it. OsVersionQuery.cpp
// asks the kernel's RtlGetVersion (its texts converted to ANSI), else GetVersionExA with the extended
// structure, else with the basic one, and hands the first answer here.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace varnolt::platform::win32 {

// The fields of OSVERSIONINFO(EX) as one of the queries filled them.
struct OsVersionAnswer {
    std::uint32_t platformId = 0;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;             // as reported: the 95/98/Me family repeats the version above the low 16 bits
    std::string csdBuffer;               // szCSDVersion, the whole buffer (a text with no NUL fills it)
    std::optional<OsVersionEx> extended; // wProductType and wSuiteMask, when the extended structure answered
};

struct OsVersionFacts {
    OsVersion basic;
    std::optional<OsVersionEx> extended; // nullopt when only the basic query answered
};

OsVersionFacts osVersionFactsOf(const OsVersionAnswer& answer);

} // namespace varnolt::platform::win32
