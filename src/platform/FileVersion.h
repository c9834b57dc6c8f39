#pragma once
// The fixed file-information record of a file's version resource: its four version numbers.
#include <cstdint>
#include <string>

namespace varnolt::platform {

struct FileVersion {
    std::uint16_t Major = 0;
    std::uint16_t Minor = 0;
    std::uint16_t Release = 0;
    std::uint16_t Build = 0;

    // The most significant 32-bit word: Major in its high 16 bits.
    std::uint32_t MostSignificant() const { return (std::uint32_t(Major) << 16) | Minor; }
    bool operator==(const FileVersion&) const = default;
};

} // namespace varnolt::platform
