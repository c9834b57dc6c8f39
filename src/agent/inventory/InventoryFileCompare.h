#pragma once
// The comparison that decides whether the stored inventory file is rewritten.
#include <string>

#include "agent/inventory/InventoryFileLayout.h"
#include "agent/inventory/InventoryFileReader.h"

namespace varnolt::inventory {

// True when the stored blocks differ from `expected` in anything but the drives' free space
// (block 7). Stops at the first changed block; nothing after block 25 is read. A source that ends
// early or holds an impossible block length counts as changed. Lines compare byte for byte.
bool InventoryDiffers(InventoryByteSource& stored, const InventoryBlocks& expected);

// Compares the census with the inventory file at `path`. Raises EFOpenError / EReadError when the
// file cannot be read.
bool CompareInventoryFile(const std::string& path, const InventoryBlocks& expected);

} // namespace varnolt::inventory
