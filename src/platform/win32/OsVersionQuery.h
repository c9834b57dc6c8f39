#pragma once
// The version of the running system.
//
// Since Windows 8.1, GetVersionExA answers 6.2 to a program whose manifest does not list the newer
// systems; the kernel's RtlGetVersion always tells the truth, so it is asked first, and
// GetVersionExA (OSVERSIONINFOEXA, then the basic OSVERSIONINFOA) only where ntdll lacks it.
// The answer is interpreted in answers/VersionAnswers.cpp.
#include "platform/win32/answers/VersionAnswers.h"

namespace varnolt::platform::win32 {

// Raises EOSError when no version query answers.
OsVersionFacts queryOsVersion();

} // namespace varnolt::platform::win32
