/*
 * Finds the running system's version by trying three sources in order: RtlGetVersion looked up in
 * ntdll, then GetVersionExA with the extended structure, then GetVersionExA with the basic one.
 * Each source becomes an OsVersionAnswer, which osVersionFactsOf then interprets. Only the first
 * two sources carry a product type and suite mask, so the basic fallback leaves the extended part
 * empty. The static assertions tie the program's platform, product and suite constants to the
 * system's values, so the answer can be passed on unchanged.
 */
#include "platform/win32/OsVersionQuery.h"

#include "platform/win32/WindowsApi.h"

#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Text.h"
#include "platform/win32/answers/VersionAnswers.h"

namespace varnolt::platform::win32 {

// The version facts keep the values the system reports.
static_assert(kPlatformWin32s == VER_PLATFORM_WIN32s && kPlatformWindows9x == VER_PLATFORM_WIN32_WINDOWS &&
              kPlatformWindowsNt == VER_PLATFORM_WIN32_NT);
static_assert(kProductWorkstation == VER_NT_WORKSTATION && kProductDomainController == VER_NT_DOMAIN_CONTROLLER &&
              kProductServer == VER_NT_SERVER);
static_assert(kSuiteEnterprise == VER_SUITE_ENTERPRISE && kSuiteDatacenter == VER_SUITE_DATACENTER &&
              kSuitePersonal == VER_SUITE_PERSONAL && kSuiteBlade == VER_SUITE_BLADE);

namespace {

using RtlGetVersionCall = LONG(WINAPI*)(OSVERSIONINFOEXW*);

// Looks RtlGetVersion up at run time rather than linking to it. A missing module, a missing export
// or a nonzero status all give nullopt, and the caller then falls back to GetVersionExA.
std::optional<OsVersionAnswer> fromKernel() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    if (ntdll == nullptr) return std::nullopt;
    const auto call = reinterpret_cast<RtlGetVersionCall>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (call == nullptr) return std::nullopt;
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (call(&info) != 0) return std::nullopt;
    return OsVersionAnswer{info.dwPlatformId,         info.dwMajorVersion, info.dwMinorVersion,
                           info.dwBuildNumber,        wideToAnsi(info.szCSDVersion),
                           OsVersionEx{info.wProductType, info.wSuiteMask}};
}

// The service-pack text is copied as the whole fixed-size array, padding included.
OsVersionAnswer answerOf(const OSVERSIONINFOA& info, std::optional<OsVersionEx> extended) {
    return {info.dwPlatformId,
            info.dwMajorVersion,
            info.dwMinorVersion,
            info.dwBuildNumber,
            std::string(info.szCSDVersion, sizeof info.szCSDVersion),
            extended};
}

OsVersionAnswer askOsVersion() {
    if (auto answer = fromKernel()) return *answer;
    OSVERSIONINFOEXA extended{};
    extended.dwOSVersionInfoSize = sizeof extended;
    // The extended structure is passed as the basic pointer type, and its size field tells the
    // call which layout it has. A system that rejects that size fails here, and the basic
    // structure is tried next.
    if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended)))
        return answerOf(*reinterpret_cast<OSVERSIONINFOA*>(&extended),
                        OsVersionEx{extended.wProductType, extended.wSuiteMask});
    OSVERSIONINFOA basic{};
    basic.dwOSVersionInfoSize = sizeof basic;
    // EOSError is raised only when all three sources have failed.
    if (!GetVersionExA(&basic)) raiseLastOSError("GetVersionExA");
    return answerOf(basic, std::nullopt);
}

} // namespace

OsVersionFacts queryOsVersion() { return osVersionFactsOf(askOsVersion()); }

} // namespace varnolt::platform::win32
