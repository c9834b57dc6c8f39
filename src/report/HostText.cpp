/*
 * Decides for each host text whether its bytes are already UTF-8, and reads them as Windows-1252
 * when they are not.
 */
#include "report/HostText.h"

#include "shared/Cp1252.h"

namespace varnolt::report {

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Sequence length from the lead byte. A continuation byte in lead position, and the leads
        // 0xC0 and 0xC1, are rejected, and each following byte must match 10xxxxxx.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || (length == 2 && lead < 0xC2) || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

std::string HostTextToUtf8(std::string_view text) {
    return IsValidUtf8(text) ? std::string(text) : ansiToUtf8(text);
}

} // namespace varnolt::report
