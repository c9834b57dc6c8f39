/*
 * Looks names up in a hwdata-style text database held as one mapped view. text() maps the first
 * readable path on first use, findLine finds a line by its prefix with memmem, and vendorLine
 * narrows the search for a vendor line by bisecting byte offsets before falling back to a full
 * scan. deviceName then searches only the vendor's block, bounded by blockEnd, for a tab-indented
 * device line, and nameAt cuts out the name that follows the id. hardwareName combines the vendor
 * and device names, or the ids, into one label.
 */
#include "platform/linux/IdsDatabase.h"

#include <algorithm>
#include <cstring>

#include "platform/linux/TextFields.h"

namespace varnolt::platform::linuxbackend {

IdsDatabase::IdsDatabase(const SystemFiles& files, std::initializer_list<const char*> systemPaths) : files_(files) {
    for (const char* path : systemPaths) paths_.emplace_back(path);
}

// Maps lazily and keeps the mapping for the object's life; the loop stops at the first path whose
// mapping opens, so later paths are tried only when earlier ones fail.
std::string_view IdsDatabase::text() {
    if (!file_) {
        for (const std::string& path : paths_)
            if ((file_ = files_.map(path))->isOpen()) break;
    }
    return file_->view();
}

// Returns the offset just past a line end that is followed by prefix, searching only the bytes in
// [from, to); the file's first line has no line end before it and is checked on its own, and only
// when from is 0.
std::size_t IdsDatabase::findLine(std::string_view prefix, std::size_t from, std::size_t to) {
    const std::string_view whole = text();
    if (from == 0 && whole.substr(0, prefix.size()) == prefix) return 0;
    std::string needle = "\n";
    needle += prefix;
    // memmem rather than string_view::find, which stops at every line end of the 1 MB database.
    const std::string_view range = whole.substr(0, std::min(to, whole.size()));
    if (from >= range.size()) return std::string_view::npos;
    const void* found = ::memmem(range.data() + from, range.size() - from, needle.data(), needle.size());
    if (!found) return std::string_view::npos;
    // The +1 steps over the line end matched as the needle's first byte, so the result is the
    // start of the line.
    return std::size_t(static_cast<const char*>(found) - range.data()) + 1;
}

namespace {

// The name after the id on the line at `offset` ("1af4  Red Hat, Inc." -> "Red Hat, Inc.").
std::string nameAt(std::string_view text, std::size_t offset, std::size_t idLength) {
    // The name runs to the line end, or to the end of the text on a last line without one; the id
    // is skipped and the blanks after it are trimmed off.
    const std::size_t end = text.find('\n', offset);
    const std::string_view line = text.substr(offset, end == std::string_view::npos ? std::string_view::npos : end - offset);
    return std::string(trimView(line.substr(std::min(line.size(), idLength))));
}

// The end of a vendor's block: the next line that starts with neither a tab nor a comment.
std::size_t blockEnd(std::string_view text, std::size_t vendorLine) {
    // Starts at the vendor line's own end. Blank lines, comment lines and tab-indented device
    // lines stay inside the block, so the block ends at the first line that starts with anything
    // else, or at the end of the text.
    std::size_t at = text.find('\n', vendorLine);
    while (at != std::string_view::npos && at + 1 < text.size()) {
        const char next = text[at + 1];
        if (next != '\t' && next != '#' && next != '\n') return at + 1;
        at = text.find('\n', at + 1);
    }
    return text.size();
}

} // namespace

namespace {

bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// A vendor line: four lower-case hexadecimal digits and two blanks ("1af4  Red Hat, Inc.").
bool isVendorLine(std::string_view text, std::size_t at) {
    // Six bytes are needed, four digits and two blanks; upper-case hex digits never match.
    if (at + 6 > text.size()) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (!isLowerHex(text[at + i])) return false;
    return text[at + 4] == ' ' && text[at + 5] == ' ';
}

// The first vendor line that starts at or after `from` and before `to`; npos when none.
std::size_t nextVendorLine(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t at = from;
    if (at > 0) {
        // Searching from from - 1 returns from itself when it already starts a line, because the
        // byte before it is a line end; otherwise it moves to the next line's start, so a vendor
        // line is never matched mid-line.
        at = text.find('\n', at - 1);
        if (at == std::string_view::npos) return at;
        ++at;
    }
    while (at < to && at < text.size()) {
        if (isVendorLine(text, at)) return at;
        at = text.find('\n', at);
        if (at == std::string_view::npos) return at;
        ++at;
    }
    return std::string_view::npos;
}

} // namespace

std::size_t IdsDatabase::vendorLine(std::string_view vendorId) {
    const std::string_view whole = text();
    // Bisects byte offsets, not lines: each middle is moved forward to the first vendor line in
    // [middle, high). Four-digit lower-case hex ids sort as text in numeric order, so "1af4" <
    // "8086" holds both ways. Seeking "1af4", a middle that lands on "8086" sets high = middle,
    // one that lands on "10de" sets low past that id; when [middle, high) holds no vendor line,
    // that half is dropped.
    std::size_t low = 0, high = whole.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::size_t line = nextVendorLine(whole, middle, high);
        if (line == std::string_view::npos) {
            high = middle;
            continue;
        }
        const std::string_view id = whole.substr(line, 4);
        if (id == vendorId) return line;
        if (id < vendorId) low = line + 4;
        else high = middle;
    }
    // Reached when the bisection misses, as in a file whose vendors are out of order: a linear
    // search for "id  " at any line start.
    return findLine(std::string(vendorId) + "  ", 0, std::string::npos);
}

std::string IdsDatabase::vendorName(std::string_view vendorId) {
    // Ids of any other length cannot match a vendor line, so they are answered empty without
    // reading the file.
    if (vendorId.size() != 4) return {};
    const std::size_t at = vendorLine(vendorId);
    return at == std::string::npos ? std::string() : nameAt(text(), at, 4);
}

std::string IdsDatabase::deviceName(std::string_view vendorId, std::string_view deviceId) {
    if (vendorId.size() != 4 || deviceId.size() != 4) return {};
    const std::size_t vendor = vendorLine(vendorId);
    if (vendor == std::string::npos) return {};
    // Bounding the search to the vendor's block keeps another vendor's device with the same id
    // from matching: "\t1041  " under 1af4 is sought only up to the next vendor line.
    const std::size_t end = blockEnd(text(), vendor);
    std::string device = "\t";
    device.append(deviceId).append("  ");
    const std::size_t at = findLine(device, vendor, end);
    // The 5 skips the tab and the four digits.
    return at == std::string::npos ? std::string() : nameAt(text(), at, 5);
}

std::string IdsDatabase::tabbedName(std::string_view key) {
    if (key.empty()) return {};
    // Keys are followed by a tab; nameAt starts at that tab, so "DEL\tDell Inc." gives "Dell
    // Inc.".
    const std::size_t at = findLine(std::string(key) + "\t", 0, std::string::npos);
    return at == std::string::npos ? std::string() : nameAt(text(), at, key.size());
}

std::string hardwareName(const std::string& vendor, const std::string& device, std::string_view bus,
                         std::string_view vendorId, std::string_view deviceId) {
    // Both names unknown on bus "PCI" with ids 1af4 and 1041 gives "PCI device 1af4:1041"; only
    // the vendor known gives "<vendor> device 1041".
    if (device.empty() && vendor.empty())
        return std::string(bus) + " device " + std::string(vendorId) + ":" + std::string(deviceId);
    if (device.empty()) return vendor + " device " + std::string(deviceId);
    // The vendor is left out when unknown or already contained in the device name; otherwise
    // vendor "Red Hat, Inc." and device "Virtio 1.0 network device" give "Red Hat, Inc. Virtio 1.0
    // network device".
    if (vendor.empty() || device.find(vendor) != std::string::npos) return device;
    return vendor + " " + device;
}

} // namespace varnolt::platform::linuxbackend
