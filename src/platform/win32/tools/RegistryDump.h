#pragma once
// A key of HKEY_LOCAL_MACHINE as the platform's registry reads it, in a fixed text form: the
// subkey names in the registry's order, then each asked value's type and bytes in hexadecimal.
// The Windows backend (varnolt_registry_dump.exe) and the profile backend give the same text for
// the same registry content; the Wine tests compare the two.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Registry.h"

namespace varnolt::platform {

inline std::string dumpRegistryKey(Registry& registry, const std::string& keyPath,
                                   const std::vector<std::string>& valueNames) {
    const auto key = registry.OpenKeyReadOnly(keyPath);
    if (!key) return "no key\n";
    std::string text = "subkeys:";
    for (const std::string& name : key->SubKeyNames()) text += " [" + name + "]";
    text += "\n";
    for (const std::string& name : valueNames) {
        text += "[" + name + "]";
        const auto value = key->ReadValue(name);
        if (!value) {
            text += " missing\n";
            continue;
        }
        text += " type " + std::to_string(static_cast<int>(value->type)) + ":";
        for (const char byte : value->data) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(byte));
            text += hex;
        }
        text += "\n";
    }
    return text;
}

} // namespace varnolt::platform
