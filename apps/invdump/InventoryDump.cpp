/*
 * Turns the 25 raw block texts of one inventory file into one of three outputs: labelled text for
 * a terminal, a short census, or an ordered JSON document. Each formatter splits a block into
 * lines with inventory::BlockLines. Header lines are labelled by position through headerItem, and
 * list blocks by their 1-based block number through ListBlockName. Text outputs escape control
 * bytes before converting to UTF-8. JSON converts without escaping and lets the JSON writer quote
 * what needs it.
 */
#include "InventoryDump.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "agent/inventory/InventoryFileReader.h"
#include "shared/Cp1252.h"

namespace varnolt::invdump {
using inventory::TextList;

namespace {

// The item of header line `index` (zero-based): the 17 header items, then the 11 OS details; lines
// beyond those (a header item holding a line break shifts them) are numbered.
std::string headerItem(std::size_t index) {
    // Header items come first, then OS details, so a detail's own index is counted from
    // kHeaderItemCount. A line past both ranges is labelled with its 1-based number, e.g. index
    // kHeaderItemCount + kOsDetailItemCount gives "header line " followed by that sum plus one.
    if (index < inventory::kHeaderItemCount) return std::string(inventory::HeaderItemName(index));
    const std::size_t detail = index - inventory::kHeaderItemCount;
    if (detail < inventory::kOsDetailItemCount) return std::string(inventory::OsDetailItemName(detail));
    return "header line " + std::to_string(index + 1);
}

// Windows-1252 -> UTF-8 for a terminal: control characters (the C1 range that Windows-1252 leaves
// unassigned included) become \xNN.
std::string forTerminal(const std::string& ansi) {
    std::string out;
    for (const char c : ansi) {
        const auto byte = static_cast<unsigned char>(c);
        // These five bytes have no character in Windows-1252, so they are escaped rather than
        // converted.
        const bool unassigned = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F || unassigned) {
            char escaped[8];
            // "\xNN" is four characters plus the terminator, which fits the 8-byte buffer; byte
            // 0x1B becomes the text \x1B.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            // Windows-1252 is one byte per character, so converting each byte on its own gives the
            // same result as converting the whole string.
            out += ansiToUtf8(std::string_view(&c, 1));
        }
    }
    return out;
}

std::string countText(std::size_t lines) {
    // 0 gives "empty", 1 gives "1 line" and 5 gives "5 lines".
    if (lines == 0) return "empty";
    return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

} // namespace

std::string FormatText(const std::string& fileName, const BlockTexts& blocks) {
    std::string out = fileName + ": inventory file of " + std::to_string(inventory::kInventoryBlockCount) + " blocks\n";
    // blocks[0] is block 1, the header; the list blocks below are numbered from 2 and read from
    // blocks[block - 1].
    const TextList header = inventory::BlockLines(blocks[0]);
    out += "\nBlock 1, header (" + countText(header.size()) + ")\n";
    // Every header line is printed, including any past the known items, so nothing in the file is
    // hidden.
    for (std::size_t i = 0; i < header.size(); ++i)
        out += "  " + headerItem(i) + ": " + forTerminal(header[i]) + "\n";
    for (std::size_t block = 2; block <= inventory::kInventoryBlockCount; ++block) {
        const TextList lines = inventory::BlockLines(blocks[block - 1]);
        out += "\nBlock " + std::to_string(block) + ", " + std::string(inventory::ListBlockName(block)) + " (" +
               countText(lines.size()) + ")\n";
        for (const std::string& line : lines) out += "  " + forTerminal(line) + "\n";
    }
    return out;
}

std::string FormatSummary(const std::string& fileName, const BlockTexts& blocks) {
    std::string out = fileName + "\n";
    const TextList header = inventory::BlockLines(blocks[0]);
    // Only the named header items are shown. OS details and any extra lines shifted by a line
    // break in an item are left out of the summary.
    for (std::size_t i = 0; i < header.size() && i < inventory::kHeaderItemCount; ++i)
        out += "  " + headerItem(i) + ": " + forTerminal(header[i]) + "\n";
    out += "Lists:\n";
    for (std::size_t block = 2; block <= inventory::kInventoryBlockCount; ++block) {
        const std::size_t entries = inventory::BlockLines(blocks[block - 1]).size();
        out += "  " + std::string(inventory::ListBlockName(block)) + ": " + std::to_string(entries) + "\n";
    }
    return out;
}

std::string FormatJson(const std::string& fileName, const BlockTexts& blocks) {
    // ordered_json keeps keys in insertion order, so each object prints as file, header, blocks,
    // matching the shape given in the header.
    nlohmann::ordered_json header = nlohmann::ordered_json::array();
    const TextList headerLines = inventory::BlockLines(blocks[0]);
    for (std::size_t i = 0; i < headerLines.size(); ++i)
        header.push_back({{"line", i + 1}, {"item", headerItem(i)}, {"text", ansiToUtf8(headerLines[i])}});

    nlohmann::ordered_json lists = nlohmann::ordered_json::array();
    for (std::size_t block = 2; block <= inventory::kInventoryBlockCount; ++block) {
        nlohmann::ordered_json lines = nlohmann::ordered_json::array();
        for (const std::string& line : inventory::BlockLines(blocks[block - 1])) lines.push_back(ansiToUtf8(line));
        lists.push_back({{"block", block}, {"item", inventory::ListBlockName(block)}, {"lines", std::move(lines)}});
    }
    nlohmann::ordered_json document{{"file", fileName}, {"header", std::move(header)}, {"blocks", std::move(lists)}};
    // The file name is the host's own text; anything in it that is not UTF-8 is replaced.
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace varnolt::invdump
