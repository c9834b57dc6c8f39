#pragma once
// HKEY_LOCAL_MACHINE through the ANSI registry calls, keys opened with KEY_READ.
#include <memory>
#include <string>

#include "platform/Registry.h"

namespace varnolt::platform::win32 {

class Win32Registry : public Registry {
public:
    // A key that does not exist, or that this user may not read, does not open (nullptr); any other
    // failure raises EOSError.
    std::unique_ptr<RegistryKey> OpenKeyReadOnly(const std::string& path) override;
};

// A string value of a key of HKEY_LOCAL_MACHINE; empty when the key or the value is missing.
std::string readMachineString(Registry& registry, const std::string& keyPath, const std::string& valueName);

} // namespace varnolt::platform::win32
