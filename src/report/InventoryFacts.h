#pragma once
// The facts the report shows, taken from the lines of an inventory file's blocks.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "agent/inventory/InventoryFileLayout.h"
#include "report/ReportTypes.h"

namespace varnolt::report {

// Fills the inventory facts of `machine` (name, user, OS, CPU, RAM, disks, addresses, software,
// antivirus, every block) from the texts of the file's 25 blocks.
void ReadInventoryFacts(const std::array<std::string, inventory::kInventoryBlockCount>& blockTexts, Machine& machine);

// A decimal whole number with blanks around it; nullopt for an empty or malformed text.
std::optional<std::int64_t> WholeNumber(std::string_view text);

} // namespace varnolt::report
