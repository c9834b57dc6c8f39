/*
 * Turns the block texts of an inventory file into a Machine's report facts. Every block is split
 * into lines and kept whole. Fixed header lines and list blocks then give the name, hardware, OS,
 * user, disk totals, addresses and software, and the antivirus is derived from the software list.
 */
#include "report/InventoryFacts.h"

#include <charconv>

#include "agent/inventory/InventoryFileReader.h"
#include "report/AntivirusFacts.h"
#include "shared/Cp1252.h"

namespace varnolt::report {
namespace {

// Header lines (zero-based) and list blocks (one-based block numbers) the report reads.
enum HeaderLine : std::size_t { kName = 0, kCpuSpeed = 1, kCpu = 2, kRam = 3, kOsName = 4, kServicePack = 5, kUser = 6 };
// One-based, as the block lambda subtracts one: block 22 is machine.Blocks[21].
enum ListBlock : std::size_t { kDriveSizes = 6, kDriveFree = 7, kIPAddresses = 11, kMACAddresses = 12, kSoftware = 22 };

std::string lineAt(const TextList& lines, std::size_t index) {
    // A short header gives empty strings rather than failing.
    return index < lines.size() ? lines[index] : std::string();
}

// The sum of a column of sizes; lines left empty (CD-ROM drives) count for nothing. Absent when no
// line holds a number.
std::optional<std::int64_t> sumOfSizes(const TextList& sizes) {
    // Sizes "40000", "" and "20000" give 60000; a column with only empty lines gives nullopt, not
    // 0.
    std::optional<std::int64_t> total;
    for (const std::string& line : sizes)
        if (const auto size = WholeNumber(line)) total = total.value_or(0) + *size;
    return total;
}

} // namespace

std::optional<std::int64_t> WholeNumber(std::string_view text) {
    const std::string trimmed = trimText(text);
    std::int64_t value = 0;
    const char* end = trimmed.data() + trimmed.size();
    // from_chars accepts a leading minus but no plus, and the whole trimmed text must be used: "
    // 12 " gives 12, while "12 MB" gives nullopt.
    const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

void ReadInventoryFacts(const std::array<std::string, inventory::kInventoryBlockCount>& blockTexts, Machine& machine) {
    // Blocks is rebuilt from scratch, so a second call on the same machine does not append again.
    machine.Blocks.clear();
    for (const std::string& text : blockTexts) machine.Blocks.push_back(inventory::BlockLines(text));
    // Taken after the loop, so no later push_back can move the lines it refers to.
    const TextList& header = machine.Blocks[0];
    const auto block = [&](std::size_t number) -> const TextList& { return machine.Blocks[number - 1]; };

    machine.Name = lineAt(header, kName);
    machine.CpuSpeedMHz = WholeNumber(lineAt(header, kCpuSpeed));
    machine.Cpu = lineAt(header, kCpu);
    machine.RamMB = WholeNumber(lineAt(header, kRam));
    machine.OsName = lineAt(header, kOsName);
    machine.ServicePack = lineAt(header, kServicePack);
    machine.User = lineAt(header, kUser);
    machine.DiskTotalMB = sumOfSizes(block(kDriveSizes));
    machine.DiskFreeMB = sumOfSizes(block(kDriveFree));
    machine.IPAddresses = block(kIPAddresses);
    machine.MACAddresses = block(kMACAddresses);
    machine.Software = block(kSoftware);
    machine.Antivirus = FindAntivirus(machine.Software);
}

} // namespace varnolt::report
