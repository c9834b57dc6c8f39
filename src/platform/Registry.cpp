#include "platform/Registry.h"

#include <string>

namespace varnolt::platform {

std::string RegValue::text() const {
    if (type == RegType::DWord && data.size() == 4) return std::to_string(dword());
    const std::size_t nul = data.find('\0');
    return nul == std::string::npos ? data : data.substr(0, nul);
}

std::uint32_t RegValue::dword() const {
    if (data.size() != 4) return 0;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[static_cast<std::size_t>(i)]);
    return v;
}

std::string RegistryKey::ReadString(const std::string& name) const {
    const auto value = ReadValue(name);
    return value ? value->text() : std::string();
}

} // namespace varnolt::platform
