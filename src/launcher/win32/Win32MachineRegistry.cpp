#include "launcher/win32/Win32LauncherSystem.h"

#include "platform/win32/Win32Registry.h"
#include "shared/Errors.h"

namespace varnolt::launcher::win32 {

std::optional<std::string> Win32MachineRegistry::ReadString(const std::string& keyPath, const std::string& valueName) {
    try {
        platform::win32::Win32Registry registry;
        const auto key = registry.OpenKeyReadOnly(keyPath);
        if (!key) return std::nullopt;
        const auto value = key->ReadValue(valueName);
        if (!value) return std::nullopt;
        return value->text();
    } catch (const Exception&) {
        return std::nullopt; // a key that cannot be read is a key that is not there
    }
}

} // namespace varnolt::launcher::win32
