// libFuzzer target: the reading of stored inventory files, as the agent's comparison and invdump do
// it, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "agent/inventory/InventoryFileCompare.h"
#include "agent/inventory/InventoryFileReader.h"
#include "shared/Errors.h"

using namespace varnolt::inventory;

namespace {

InventoryBlocks sampleCensus() {
    CensusRecord r;
    r.CpuSpeed = "2400";
    r.OsDetails.assign(kOsDetailItemCount, "");
    r.DriveRoots = {"C:\\"};
    r.DriveFreeSpace = {"100"};
    r.Gateways = {"192.168.0.1\r\n10.0.0.1"};
    return InventoryBlocksOf(r, "PC01");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const InventoryBlocks census = sampleCensus();
    MemoryByteSource stored(bytes);
    (void)InventoryDiffers(stored, census);

    std::array<std::string, kInventoryBlockCount> texts;
    try {
        texts = ParseInventory(bytes);
    } catch (const varnolt::EReadError&) {
        return 0;
    }
    // A file that parses is, line for line, the census it holds: the comparison must agree.
    InventoryBlocks held;
    for (std::size_t i = 0; i < kInventoryBlockCount; ++i) held[i] = BlockLines(texts[i]);
    MemoryByteSource again(bytes);
    if (InventoryDiffers(again, held)) std::abort();
    return 0;
}
