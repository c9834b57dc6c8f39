#include "platform/win32/Win32Registry.h"

#include <vector>
#include "platform/win32/WindowsApi.h"

#include "platform/win32/Win32Error.h"
#include "platform/win32/answers/RegistryAnswers.h"

namespace varnolt::platform::win32 {

namespace {

static_assert(kErrorSuccess == ERROR_SUCCESS && kErrorFileNotFound == ERROR_FILE_NOT_FOUND &&
              kErrorPathNotFound == ERROR_PATH_NOT_FOUND && kErrorAccessDenied == ERROR_ACCESS_DENIED);
static_assert(kKeyRead == KEY_READ && kKeyView64 == KEY_WOW64_64KEY && kKeyView32 == KEY_WOW64_32KEY);
static_assert(kRegNone == REG_NONE && kRegSz == REG_SZ && kRegExpandSz == REG_EXPAND_SZ && kRegBinary == REG_BINARY &&
              kRegDword == REG_DWORD && kRegMultiSz == REG_MULTI_SZ && kRegQword == REG_QWORD);

class Win32RegistryKey : public RegistryKey {
public:
    explicit Win32RegistryKey(HKEY key) : key_(key) {}
    ~Win32RegistryKey() override { RegCloseKey(key_); }
    Win32RegistryKey(const Win32RegistryKey&) = delete;
    Win32RegistryKey& operator=(const Win32RegistryKey&) = delete;

    std::vector<std::string> SubKeyNames() const override {
        DWORD count = 0, longest = 0;
        const LONG info = RegQueryInfoKeyA(key_, nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr);
        if (info != ERROR_SUCCESS) raiseOSError("RegQueryInfoKeyA", static_cast<unsigned long>(info));
        std::vector<std::string> names;
        std::vector<char> name(longest + 2);
        for (DWORD index = 0;; ++index) {
            DWORD length = static_cast<DWORD>(name.size());
            const LONG result =
                RegEnumKeyExA(key_, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
            if (result == ERROR_NO_MORE_ITEMS) break;
            if (result == ERROR_MORE_DATA) { // a subkey added since the size query
                name.resize(name.size() * 2);
                --index;
                continue;
            }
            if (result != ERROR_SUCCESS) raiseOSError("RegEnumKeyExA", static_cast<unsigned long>(result));
            names.emplace_back(name.data(), length);
        }
        return names;
    }

    std::optional<RegValue> ReadValue(const std::string& valueName) const override {
        DWORD type = REG_NONE, size = 0;
        LONG result = RegQueryValueExA(key_, valueName.c_str(), nullptr, &type, nullptr, &size);
        std::string data;
        while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) { // ERROR_MORE_DATA: the value grew meanwhile
            data.assign(size, '\0');
            result = RegQueryValueExA(key_, valueName.c_str(), nullptr, &type,
                                      reinterpret_cast<BYTE*>(data.data()), &size);
            if (result == ERROR_SUCCESS) {
                data.resize(size);
                return registryValueOf(type, std::move(data));
            }
        }
        if (valueQueryOutcome(result) == RegistryOutcome::Missing) return std::nullopt;
        raiseOSError("RegQueryValueExA", static_cast<unsigned long>(result));
    }

private:
    HKEY key_;
};

#ifndef _WIN64
// True when this 32-bit process runs on a 64-bit system. The query is looked up, since the systems
// before XP SP2 lack it (and have one view).
bool runsUnder32BitLayer() {
    using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    const auto query = kernel ? reinterpret_cast<IsWow64ProcessFunction>(
                                    reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")))
                              : nullptr;
    BOOL wow64 = FALSE;
    return query && query(GetCurrentProcess(), &wow64) && wow64;
}
#endif

} // namespace

bool Win32Registry::HasTwoViews() {
    if (!twoViews_) {
#ifdef _WIN64
        twoViews_ = true;
#else
        twoViews_ = runsUnder32BitLayer();
#endif
    }
    return *twoViews_;
}

std::unique_ptr<RegistryKey> Win32Registry::OpenKey(RegRoot root, RegView view, const std::string& path) {
    const HKEY rootKey = root == RegRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    HKEY key = nullptr;
    const LONG result =
        RegOpenKeyExA(rootKey, registryKeyPath(path).c_str(), 0, keyAccessFor(view, HasTwoViews()), &key);
    const RegistryOutcome outcome = keyOpenOutcome(result);
    if (outcome == RegistryOutcome::Missing) return nullptr;
    if (outcome == RegistryOutcome::Failed) raiseOSError("RegOpenKeyExA", static_cast<unsigned long>(result));
    return std::make_unique<Win32RegistryKey>(key);
}

std::string readMachineString(Registry& registry, const std::string& keyPath, const std::string& valueName) {
    const auto key = registry.OpenKeyReadOnly(keyPath);
    return key ? key->ReadString(valueName) : std::string();
}

} // namespace varnolt::platform::win32
