#include "agent/inventory/InventoryFileLayout.h"

#include <limits>

#include "shared/Cp1252.h"
#include "shared/Errors.h"

namespace varnolt::inventory {
namespace {

constexpr std::array<std::string_view, kHeaderItemCount> kHeaderItemNames{
    "workstation name", "CPU speed",         "CPU description", "RAM size",     "OS name",
    "OS service pack",  "user name",         "mainboard",       "mainboard serial",
    "BIOS version",     "BIOS date",         "video card",      "video memory", "screen resolution",
    "sound card",       "model",             "model serial",
};

constexpr std::array<std::string_view, kOsDetailItemCount> kOsDetailItemNames{
    "product identifier", "product key",  "registered user",   "registered organisation",
    "time zone name",     "country",      "language",          "international currency symbol",
    "short date format",  "long date format", "time format",
};

constexpr std::array<std::string_view, kInventoryBlockCount - 1> kListBlockNames{
    "RAM slot types",      "RAM slot sizes",      "RAM slot speeds",  "drive roots",
    "drive sizes",         "drive free space",    "drive file systems", "monitors",
    "network cards",       "IP addresses",        "MAC addresses",    "gateways",
    "network drive roots", "network drive paths", "share names",      "share paths",
    "modems",              "printers",            "mice",             "keyboards",
    "software list",       "physical drives",     "physical drive sizes", "physical drive serials",
};

// A line break is CR LF, a lone CR or a lone LF, as the comparison reads the file; `at` is on its
// first character. Returns the break's length.
std::size_t lineBreakLength(std::string_view text, std::size_t at) {
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// An item that takes one line of the file: each line break inside it becomes one blank, so that it
// cannot move the lines after it.
std::string oneLine(std::string_view item) {
    std::string line;
    for (std::size_t at = 0; at < item.size();) {
        if (isLineBreak(item[at])) {
            line += ' ';
            at += lineBreakLength(item, at);
        } else {
            line += item[at++];
        }
    }
    return line;
}

TextList oneLineEach(const TextList& items) {
    TextList lines;
    lines.reserve(items.size());
    for (const std::string& item : items) lines.push_back(oneLine(item));
    return lines;
}

// The lines that entries holding line breaks span in the file (the gateways of one adapter share an
// entry): every line break starts a new line, one at the end of an entry an empty one.
TextList linesOfEntries(const TextList& entries) {
    TextList lines;
    for (const std::string& entry : entries) {
        std::string line;
        for (std::size_t at = 0; at < entry.size();) {
            if (isLineBreak(entry[at])) {
                lines.push_back(std::move(line));
                line.clear();
                at += lineBreakLength(entry, at);
            } else {
                line += entry[at++];
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

TextList headerLines(const CensusRecord& r, const std::string& workstationName) {
    TextList items{workstationName, r.CpuSpeed,   r.CpuDescription, r.RamSize,      r.OsName,
                   r.OsServicePack, r.UserName,   r.Mainboard,      r.MainboardSerial,
                   r.BiosVersion,   r.BiosDate,   r.VideoCard,      r.VideoMemory,  r.ScreenResolution,
                   r.SoundCard,     r.Model,      r.ModelSerial};
    items.insert(items.end(), r.OsDetails.begin(), r.OsDetails.end());
    return oneLineEach(items);
}

void appendLittleEndian32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

} // namespace

InventoryBlocks InventoryBlocksOf(const CensusRecord& r, const std::string& workstationName) {
    const auto one = oneLineEach;
    return {headerLines(r, workstationName),
            one(r.RamSlotTypes),      one(r.RamSlotSizes),      one(r.RamSlotSpeeds),      one(r.DriveRoots),
            one(r.DriveSizes),        one(r.DriveFreeSpace),    one(r.DriveFileSystems),   one(r.Monitors),
            one(r.NetworkCards),      one(r.IPAddresses),       one(r.MACAddresses),       linesOfEntries(r.Gateways),
            one(r.NetworkDriveRoots), one(r.NetworkDrivePaths), one(r.ShareNames),         one(r.SharePaths),
            one(r.Modems),            one(r.Printers),          one(r.Mice),               one(r.Keyboards),
            one(r.Software),          one(r.PhysicalDrives),    one(r.PhysicalDriveSizes), one(r.PhysicalDriveSerials)};
}

std::string EncodeBlock(const TextList& lines) {
    const std::string text = joinLinesCrLf(lines);
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EWriteError("Inventory block too long: " + std::to_string(text.size()) + " bytes");
    std::string block;
    block.reserve(4 + text.size());
    appendLittleEndian32(block, static_cast<std::uint32_t>(text.size()));
    block += text;
    return block;
}

std::string EncodeInventory(const InventoryBlocks& blocks) {
    std::string content;
    for (const TextList& entries : blocks) content += EncodeBlock(entries);
    return content;
}

std::string_view HeaderItemName(std::size_t index) {
    return index < kHeaderItemNames.size() ? kHeaderItemNames[index] : std::string_view();
}

std::string_view OsDetailItemName(std::size_t index) {
    return index < kOsDetailItemNames.size() ? kOsDetailItemNames[index] : std::string_view();
}

std::string_view ListBlockName(std::size_t blockNumber) {
    if (blockNumber < 2 || blockNumber > kInventoryBlockCount) return {};
    return kListBlockNames[blockNumber - 2];
}

} // namespace varnolt::inventory
