#include "platform/linux/IdsDatabase.h"

#include "platform/linux/TextFields.h"

namespace varnolt::platform::linuxbackend {

IdsDatabase::IdsDatabase(const SystemFiles& files, std::initializer_list<const char*> systemPaths) : files_(files) {
    for (const char* path : systemPaths) paths_.emplace_back(path);
}

std::string_view IdsDatabase::text() {
    if (!file_) {
        for (const std::string& path : paths_)
            if ((file_ = files_.map(path))->isOpen()) break;
    }
    return file_->view();
}

std::size_t IdsDatabase::findLine(std::string_view prefix, std::size_t from, std::size_t to) {
    const std::string_view whole = text();
    if (from == 0 && whole.substr(0, prefix.size()) == prefix) return 0;
    std::string needle = "\n";
    needle += prefix;
    const std::size_t at = whole.substr(0, to).find(needle, from);
    return at == std::string_view::npos ? std::string_view::npos : at + 1;
}

namespace {

// The name after the id on the line at `offset` ("1af4  Red Hat, Inc." -> "Red Hat, Inc.").
std::string nameAt(std::string_view text, std::size_t offset, std::size_t idLength) {
    const std::size_t end = text.find('\n', offset);
    const std::string_view line = text.substr(offset, end == std::string_view::npos ? std::string_view::npos : end - offset);
    return std::string(trimView(line.substr(std::min(line.size(), idLength))));
}

// The end of a vendor's block: the next line that starts with neither a tab nor a comment.
std::size_t blockEnd(std::string_view text, std::size_t vendorLine) {
    std::size_t at = text.find('\n', vendorLine);
    while (at != std::string_view::npos && at + 1 < text.size()) {
        const char next = text[at + 1];
        if (next != '\t' && next != '#' && next != '\n') return at + 1;
        at = text.find('\n', at + 1);
    }
    return text.size();
}

} // namespace

std::string IdsDatabase::vendorName(std::string_view vendorId) {
    if (vendorId.size() != 4) return {};
    const std::string prefix = std::string(vendorId) + "  ";
    const std::size_t at = findLine(prefix, 0, std::string::npos);
    return at == std::string::npos ? std::string() : nameAt(text(), at, 4);
}

std::string IdsDatabase::deviceName(std::string_view vendorId, std::string_view deviceId) {
    if (vendorId.size() != 4 || deviceId.size() != 4) return {};
    const std::size_t vendor = findLine(std::string(vendorId) + "  ", 0, std::string::npos);
    if (vendor == std::string::npos) return {};
    const std::size_t end = blockEnd(text(), vendor);
    const std::size_t at = findLine("\t" + std::string(deviceId) + "  ", vendor, end);
    return at == std::string::npos ? std::string() : nameAt(text(), at, 5);
}

std::string IdsDatabase::tabbedName(std::string_view key) {
    if (key.empty()) return {};
    const std::size_t at = findLine(std::string(key) + "\t", 0, std::string::npos);
    return at == std::string::npos ? std::string() : nameAt(text(), at, key.size());
}

std::string hardwareName(const std::string& vendor, const std::string& device, std::string_view bus,
                         std::string_view vendorId, std::string_view deviceId) {
    if (device.empty() && vendor.empty())
        return std::string(bus) + " device " + std::string(vendorId) + ":" + std::string(deviceId);
    if (device.empty()) return vendor + " device " + std::string(deviceId);
    if (vendor.empty() || device.find(vendor) != std::string::npos) return device;
    return vendor + " " + device;
}

} // namespace varnolt::platform::linuxbackend
