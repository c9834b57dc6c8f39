/*
 * Decides from collected facts whether a folder's file system folds letter case, and reads a
 * mount's options from mountinfo text to feed that decision. IgnoresLetterCase checks the folder's
 * attribute first, then the family, and consults the options only for FAT. There, hasOption tests
 * each comma-separated option by prefix.
 */
#include "shared/host/FolderLetterCase.h"

#include <sstream>

namespace varnolt::host {
namespace {

bool hasOption(std::string_view options, std::string_view wanted) {
    while (!options.empty()) {
        const std::size_t comma = options.find(',');
        const std::string_view option = options.substr(0, comma);
        // Prefix matching lets "check=s" also match "check=strict".
        if (option.substr(0, wanted.size()) == wanted) return true;
        if (comma == std::string_view::npos) break;
        options.remove_prefix(comma + 1);
    }
    return false;
}

// FAT folds long and short names alike unless told to compare them byte for byte.
bool fatFolds(const std::string& options) {
    // Empty options count as not folding, so a FAT mount whose options were not found is treated
    // as case-sensitive.
    return !options.empty() && !hasOption(options, "check=s") && !hasOption(options, "nocase");
}

} // namespace

bool IgnoresLetterCase(const FolderCaseFacts& facts) {
    // The folder's attribute settles the answer whatever the file system family.
    if (facts.CaseFoldingAttribute) return true;
    switch (facts.Family) {
    case FileSystemFamily::ExFat: return true;
    case FileSystemFamily::Fat: return fatFolds(facts.SuperOptions);
    case FileSystemFamily::Other: return false;
    }
    // Reached only for a value outside the enum, which then counts as case-sensitive.
    return false;
}

std::string SuperOptionsOfDevice(std::string_view mountInfo, unsigned major, unsigned minor) {
    const std::string device = std::to_string(major) + ":" + std::to_string(minor);
    std::istringstream lines{std::string(mountInfo)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string id, parent, lineDevice;
        // The third field is major:minor; short lines and lines for other devices are skipped. A
        // device mounted several times gives the options of its first line.
        if (!(fields >> id >> parent >> lineDevice) || lineDevice != device) continue;
        // Past the optional fields, " - " leads to the type, the source and the options.
        const std::size_t separator = line.find(" - ");
        if (separator == std::string::npos) continue;
        // After " - " come the type, the source and the options: "vfat /dev/sdb1 rw,check=s"
        // returns "rw,check=s". A line whose tail lacks these three fields is skipped.
        std::istringstream tail(line.substr(separator + 3));
        std::string type, source, options;
        if (tail >> type >> source >> options) return options;
    }
    return {};
}

} // namespace varnolt::host
