#pragma once
// invdump's output: an inventory file as labelled text for people or as JSON for scripts. Texts are
// converted from Windows-1252 to UTF-8.
#include <array>
#include <string>

#include "agent/inventory/InventoryFileLayout.h"

namespace varnolt::invdump {

using BlockTexts = std::array<std::string, inventory::kInventoryBlockCount>;

// Every header line labelled with its item, then every block with its name and lines. Control
// characters are shown as \xNN so that a file cannot drive the terminal.
std::string FormatText(const std::string& fileName, const BlockTexts& blocks);

// The header items and, for blocks 2 to 25, only how many entries each holds: a census at a glance.
std::string FormatSummary(const std::string& fileName, const BlockTexts& blocks);

// {"file": ..., "header": [{"line", "item", "text"}...], "blocks": [{"block", "item", "lines"}...]}
std::string FormatJson(const std::string& fileName, const BlockTexts& blocks);

} // namespace varnolt::invdump
