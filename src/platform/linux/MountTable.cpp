/*
 * Reads the mount table once, from /proc/self/mountinfo when it can be read and from /proc/mounts
 * otherwise, turning each line into a MountEntry with octal escapes decoded. Lines too short to
 * parse are dropped rather than failing the read.
 */
#include "platform/linux/MountTable.h"

#include "platform/linux/TextFields.h"

namespace varnolt::platform::linuxbackend {

namespace {

// "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw": the optional fields end
// at the lone "-".
std::vector<MountEntry> parseMountInfo(std::string_view text) {
    std::vector<MountEntry> mounts;
    for (std::string_view line : textLines(text)) {
        const auto fields = blankFields(line);
        // Fields 0 to 5 are always there, and optional tags start at 6. In the example the lone
        // "-" is found at 7, which gives type "ext3" at 8 and source "/dev/root" at 9.
        std::size_t dash = 6;
        while (dash < fields.size() && fields[dash] != "-") ++dash;
        // This also drops a line with no "-" at all, where the search stops at the field count.
        if (fields.size() < 7 || dash + 2 >= fields.size()) continue;
        mounts.push_back({std::string(fields[2]), decodeOctalEscapes(fields[4]), decodeOctalEscapes(fields[dash + 1]),
                          decodeOctalEscapes(fields[dash + 2])});
    }
    return mounts;
}

// "/dev/sda1 / ext4 rw 0 0"
std::vector<MountEntry> parseMounts(std::string_view text) {
    std::vector<MountEntry> mounts;
    for (std::string_view line : textLines(text)) {
        const auto fields = blankFields(line);
        if (fields.size() < 3) continue;
        mounts.push_back({std::string(), decodeOctalEscapes(fields[1]), decodeOctalEscapes(fields[2]),
                          decodeOctalEscapes(fields[0])});
    }
    return mounts;
}

} // namespace

std::vector<MountEntry> readMountTable(const SystemFiles& files) {
    if (const auto info = files.read("/proc/self/mountinfo", 16u << 20)) return parseMountInfo(*info);
    if (const auto mounts = files.read("/proc/mounts", 16u << 20)) return parseMounts(*mounts);
    return {};
}

} // namespace varnolt::platform::linuxbackend
