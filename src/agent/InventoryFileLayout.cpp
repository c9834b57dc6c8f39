#include "agent/InventoryFileLayout.h"

#include <limits>

#include "shared/Cp1252.h"
#include "shared/Errors.h"

namespace varnolt::agent {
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

TextList headerEntries(const CensusRecord& r, const std::string& workstationName) {
    TextList entries{workstationName, r.CpuSpeed,   r.CpuDescription, r.RamSize,      r.OsName,
                     r.OsServicePack, r.UserName,   r.Mainboard,      r.MainboardSerial,
                     r.BiosVersion,   r.BiosDate,   r.VideoCard,      r.VideoMemory,  r.ScreenResolution,
                     r.SoundCard,     r.Model,      r.ModelSerial};
    entries.insert(entries.end(), r.OsDetails.begin(), r.OsDetails.end());
    return entries;
}

void appendLittleEndian32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

} // namespace

InventoryBlocks InventoryBlocksOf(const CensusRecord& r, const std::string& workstationName) {
    return {headerEntries(r, workstationName),
            r.RamSlotTypes,       r.RamSlotSizes,      r.RamSlotSpeeds,   r.DriveRoots,
            r.DriveSizes,         r.DriveFreeSpace,    r.DriveFileSystems, r.Monitors,
            r.NetworkCards,       r.IPAddresses,       r.MACAddresses,    r.Gateways,
            r.NetworkDriveRoots,  r.NetworkDrivePaths, r.ShareNames,      r.SharePaths,
            r.Modems,             r.Printers,          r.Mice,            r.Keyboards,
            r.Software,           r.PhysicalDrives,    r.PhysicalDriveSizes, r.PhysicalDriveSerials};
}

std::string EncodeBlock(const TextList& entries) {
    const std::string text = joinLinesCrLf(entries);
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

} // namespace varnolt::agent
