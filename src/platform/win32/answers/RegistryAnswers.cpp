#include "platform/win32/answers/RegistryAnswers.h"

#include <utility>

namespace varnolt::platform::win32 {

namespace {

bool isStringType(std::uint32_t type) { return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz; }

bool endsWithNul(const std::string& data, std::size_t fromEnd) {
    return data.size() >= fromEnd && data[data.size() - fromEnd] == '\0';
}

} // namespace

std::string registryKeyPath(const std::string& path) {
    const std::size_t first = path.find_first_not_of('\\');
    if (first == std::string::npos) return {};
    return path.substr(first, path.find_last_not_of('\\') - first + 1);
}

std::uint32_t keyAccessFor(RegView view, bool twoViews) {
    if (view == RegView::Native || !twoViews) return kKeyRead;
    return kKeyRead | (view == RegView::Bit32 ? kKeyView32 : kKeyView64);
}

RegistryOutcome keyOpenOutcome(long result) {
    if (result == kErrorSuccess) return RegistryOutcome::Answered;
    if (result == kErrorFileNotFound || result == kErrorPathNotFound || result == kErrorAccessDenied)
        return RegistryOutcome::Missing;
    return RegistryOutcome::Failed;
}

RegistryOutcome valueQueryOutcome(long result) {
    if (result == kErrorSuccess) return RegistryOutcome::Answered;
    return result == kErrorFileNotFound ? RegistryOutcome::Missing : RegistryOutcome::Failed;
}

RegValue registryValueOf(std::uint32_t type, std::string bytes) {
    if (isStringType(type)) {
        if (!endsWithNul(bytes, 1)) bytes += '\0';
        if (type == kRegMultiSz && !endsWithNul(bytes, 2)) bytes += '\0';
    }
    return RegValue{static_cast<RegType>(type), std::move(bytes)};
}

} // namespace varnolt::platform::win32
