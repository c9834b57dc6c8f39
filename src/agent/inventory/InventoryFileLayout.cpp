#include "agent/inventory/InventoryFileLayout.h"

#include <limits>

#include "shared/Cp1252.h"
#include "shared/Errors.h"

namespace varnolt::inventory {
namespace {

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

// Block 1: the workstation name, the header texts in line order, then the OS details.
TextList headerLines(const CensusRecord& record, const std::string& workstationName) {
    TextList items{workstationName};
    for (const HeaderItem& item : kHeaderItems) items.push_back(record.*item.Member);
    items.insert(items.end(), record.OsDetails.begin(), record.OsDetails.end());
    return oneLineEach(items);
}

TextList listLines(const CensusRecord& record, const ListItem& item) {
    const TextList& entries = record.*item.Member;
    return item.Lines == EntryLines::Split ? linesOfEntries(entries) : oneLineEach(entries);
}

void appendLittleEndian32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

} // namespace

InventoryBlocks InventoryBlocksOf(const CensusRecord& record, const std::string& workstationName) {
    InventoryBlocks blocks;
    blocks[0] = headerLines(record, workstationName);
    for (const ListItem& item : kListItems) blocks[item.Block - 1] = listLines(record, item);
    return blocks;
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
    if (index == 0) return kWorkstationNameLabel;
    return index <= kHeaderItems.size() ? kHeaderItems[index - 1].Label : std::string_view();
}

std::string_view OsDetailItemName(std::size_t index) {
    return index < kOsDetailItems.size() ? kOsDetailItems[index].Label : std::string_view();
}

std::string_view ListBlockName(std::size_t blockNumber) {
    if (blockNumber < 2 || blockNumber > kInventoryBlockCount) return {};
    return kListItems[blockNumber - 2].Label;
}

} // namespace varnolt::inventory
