#pragma once
// HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER through the ANSI registry calls, keys opened with KEY_READ
// (and, on a 64-bit system, the flag of the view asked for).
#include <memory>
#include <optional>
#include <string>

#include "platform/Registry.h"

namespace varnolt::platform::win32 {

class Win32Registry : public Registry {
public:
    // A key that does not exist, or that this user may not read, does not open (nullptr); any other
    // failure raises EOSError.
    std::unique_ptr<RegistryKey> OpenKey(RegRoot root, RegView view, const std::string& path) override;
    // A 64-bit program, or a 32-bit one that the system runs under its 32-bit layer.
    bool HasTwoViews() override;

private:
    std::optional<bool> twoViews_;
};

// A string value of a key of HKEY_LOCAL_MACHINE; empty when the key or the value is missing.
std::string readMachineString(Registry& registry, const std::string& keyPath, const std::string& valueName);

} // namespace varnolt::platform::win32
