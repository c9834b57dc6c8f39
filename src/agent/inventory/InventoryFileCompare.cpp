/*
 * Compares the stored file with the census lines block by block; CompareInventoryFile only opens
 * the file as a byte source for InventoryDiffers.
 */
#include "agent/inventory/InventoryFileCompare.h"

namespace varnolt::inventory {

bool InventoryDiffers(InventoryByteSource& stored, const InventoryBlocks& expected) {
    for (std::size_t i = 0; i < kInventoryBlockCount; ++i) {
        const BlockRead block = ReadBlock(stored);
        if (block.Status != BlockStatus::Ok) return true;
        // Block 7 is still read so the later blocks stay aligned, but its lines are never
        // compared.
        if (i != kFreeSpaceBlockIndex && BlockLines(block.Text) != expected[i]) return true;
    }
    return false;
}

bool CompareInventoryFile(const std::string& path, const InventoryBlocks& expected) {
    FileByteSource stored(path);
    return InventoryDiffers(stored, expected);
}

} // namespace varnolt::inventory
