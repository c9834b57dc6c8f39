/*
 * Reads dpkg's status database in place. parseDpkgStatus walks it one line at a time and collects
 * the Package, Version, Status and Architecture fields of each blank-line-separated paragraph; the
 * finish lambda turns an installed paragraph into an InstalledPackage and appends the architecture
 * to the keys of a name installed for several architectures.
 */
#include "platform/linux/InstalledPackages.h"

#include <cstring>
#include <unordered_map>

#include "platform/linux/TextFields.h"

namespace varnolt::platform::linuxbackend {

namespace {

struct Paragraph {
    std::string_view package, version, status, architecture;
};

bool installed(std::string_view status) {
    const auto words = blankFields(status);
    // The last word decides: "install ok installed" counts, "deinstall ok config-files" does not,
    // and an empty Status counts as not installed.
    return !words.empty() && words.back() == "installed";
}

} // namespace

std::vector<InstalledPackage> parseDpkgStatus(std::string_view status) {
    std::vector<InstalledPackage> packages;
    std::vector<std::string_view> architectures;
    // Maps a name to the index of its first package; architectures runs parallel to packages, so
    // the first package's architecture is known when a duplicate arrives.
    std::unordered_map<std::string_view, std::size_t> firstOfName;
    const auto finish = [&](const Paragraph& p) {
        if (p.package.empty() || !installed(p.status)) return;
        InstalledPackage package{std::string(p.package), std::string(p.package), std::string(p.version)};
        const auto [found, inserted] = firstOfName.emplace(p.package, packages.size());
        if (!inserted) { // the same name for another architecture: both keys carry their architecture
            InstalledPackage& first = packages[found->second];
            // The first package gets its suffix only once, and only when it has an architecture:
            // libc6 for amd64 then for i386 gives "libc6:amd64" and "libc6:i386", and a third copy
            // changes only its own key.
            if (first.Key == first.Name && !architectures[found->second].empty())
                first.Key.append(":").append(architectures[found->second]);
            package.Key.append(":").append(p.architecture);
        }
        packages.push_back(std::move(package));
        architectures.push_back(p.architecture);
    };
    Paragraph paragraph;
    // Walked line by line in place: the database of a desktop holds some 50,000 lines.
    std::size_t start = 0;
    while (start < status.size()) {
        const void* newline = std::memchr(status.data() + start, '\n', status.size() - start);
        const std::size_t end = newline ? std::size_t(static_cast<const char*>(newline) - status.data()) : status.size();
        std::string_view line = status.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {
            finish(paragraph);
            paragraph = {};
            continue;
        }
        const char first = line.front();
        // Continuation lines start with a blank, so this first-letter test drops them, along with
        // most other fields, before any colon is sought.
        if (first != 'P' && first != 'S' && first != 'V' && first != 'A') continue; // other fields, continuations
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view field = line.substr(0, colon);
        const std::string_view value = trimView(line.substr(colon + 1));
        if (field == "Package") paragraph.package = value;
        else if (field == "Version") paragraph.version = value;
        else if (field == "Status") paragraph.status = value;
        else if (field == "Architecture") paragraph.architecture = value;
    }
    // Finishes the last paragraph when the text does not end with a blank line; finish ignores an
    // empty paragraph.
    finish(paragraph);
    return packages;
}

std::vector<InstalledPackage> readInstalledPackages(const SystemFiles& files) {
    // The packages hold their own string copies, so the mapping may close when this returns.
    const MappedFile status = files.map("/var/lib/dpkg/status");
    return parseDpkgStatus(status.view());
}

} // namespace varnolt::platform::linuxbackend
