#pragma once
// The inventory file's layout: 25 blocks, each a 32-bit signed little-endian length N followed by N
// bytes of text, from offset 0 with nothing before, between or after them. A block's text is its
// lines, each followed by CR LF; an empty list is the four bytes 00 00 00 00.
//
// Block 1 holds the workstation name, the sixteen header texts and the OS details list; blocks 2 to
// 25 hold one list each. What goes where, and its label, is declared once in CensusItems.h.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "agent/inventory/CensusItems.h"

namespace varnolt::inventory {

inline constexpr std::size_t kInventoryBlockCount = 1 + kListItems.size();
// Lines 1 to 17 of block 1: the workstation name and the sixteen header texts.
inline constexpr std::size_t kHeaderItemCount = 1 + kHeaderItems.size();
inline constexpr std::size_t kOsDetailItemCount = kOsDetailItems.size();
// Block 7, the drives' free space: a difference there alone does not make the file changed.
inline constexpr std::size_t kFreeSpaceBlockIndex = BlockOf(&CensusRecord::DriveFreeSpace) - 1;
// The file's fixed format: other programs read these numbers.
static_assert(kInventoryBlockCount == 25 && kHeaderItemCount == 17 && kOsDetailItemCount == 11 &&
              kFreeSpaceBlockIndex == 6);
// Longest block text the agent reads back; real blocks hold a few kilobytes.
inline constexpr std::int32_t kMaxBlockLength = 64 * 1024 * 1024;

// The lines of every block, as the file holds them (zero-based: [0] is block 1).
using InventoryBlocks = std::array<TextList, kInventoryBlockCount>;

// The census record in the file's lines, the form that is both written and compared. A header item
// or a list entry takes one line: each line break inside it becomes one blank. Only a gateway entry
// spans several lines, one per line of the entry.
InventoryBlocks InventoryBlocksOf(const CensusRecord& record, const std::string& workstationName);

// The bytes of one block: its length, then each line followed by CR LF. Raises EWriteError when
// the text does not fit a 32-bit length.
std::string EncodeBlock(const TextList& lines);
// The whole file content.
std::string EncodeInventory(const InventoryBlocks& blocks);

// Names of what the file holds, for people reading it: the 17 header items ("workstation name",
// "CPU speed", ...), the 11 OS details ("product identifier", ...), and blocks 2 to 25 by their
// one-based block number ("RAM slot types" for 2 ... "physical drive serials" for 25).
std::string_view HeaderItemName(std::size_t index);
std::string_view OsDetailItemName(std::size_t index);
std::string_view ListBlockName(std::size_t blockNumber);

} // namespace varnolt::inventory
