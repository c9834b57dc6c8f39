/*
 * Reads the tree file's three-line records (text, kind, level) through a reader that can look one
 * line ahead. It also keeps the group of each open nesting level. The splitting helpers cut a line
 * at its first run of four blanks.
 */
#include "wizard/tables/ImportFiles.h"

#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"

#include <string_view>

namespace varnolt::wizard {
namespace {

constexpr std::string_view kFourBlanks = "    ";

} // namespace

CommentLine splitCommentLine(const std::string& line) {
    const std::size_t blanks = line.find(kFourBlanks);
    const std::size_t keyLength = blanks == std::string::npos ? 0 : blanks;
    // The comment starts seven characters past the end of the key. "ab" followed by four blanks
    // gives the key "ab" and a comment from index 9. With no four blanks, the key is empty and the
    // comment starts at index 7.
    const std::size_t commentStart = keyLength + 7;
    return {line.substr(0, keyLength), commentStart < line.size() ? line.substr(commentStart) : std::string()};
}

std::string cutAtFourBlanks(const std::string& text) {
    const std::size_t blanks = text.find(kFourBlanks);
    // Four blanks at the very start leave the text whole instead of cutting it to nothing.
    return blanks == std::string::npos || blanks == 0 ? text : text.substr(0, blanks);
}

TreeFileReader::TreeFileReader(std::string fileName, std::istream& input)
    : fileName_(std::move(fileName)), lines_(input) {}

bool TreeFileReader::nextLine(std::string& line) {
    if (readAhead_) {
        line = std::move(*readAhead_);
        readAhead_.reset();
        return true;
    }
    // The line source's failure flag tells a read error, which raises, apart from a plain end of
    // input, which returns false.
    if (lines_.next(line)) return true;
    if (lines_.failed()) throw EInOutError("Cannot read file \"" + fileName_ + "\"");
    return false;
}

bool TreeFileReader::atEnd() {
    // A peeked line stays held until the next nextLine call, so checking for the end never loses a
    // line.
    if (readAhead_) return false;
    std::string line;
    if (!nextLine(line)) return true;
    readAhead_ = std::move(line);
    return false;
}

TreeRecord TreeFileReader::read() {
    ++record_;
    TreeRecord record;
    std::string levelLine;
    if (!nextLine(record.text) || !nextLine(record.kindLine) || !nextLine(levelLine))
        throw EInOutError("Read beyond end of file: \"" + fileName_ + "\" ends in the middle of record " +
                          std::to_string(record_) + " (a record is three lines: text, kind, level)");
    // The level line was read last, so the kind line's number is one less.
    record.kind = number(record.kindLine, lines_.lineNumber() - 1);
    record.level = number(levelLine, lines_.lineNumber());
    return record;
}

int TreeFileReader::number(const std::string& text, std::size_t line) const {
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + text + "' is not a valid integer value (\"" + fileName_ + "\", line " +
                            std::to_string(line) + ")");
    return value;
}

void GroupPathTable::store(int level, std::optional<std::int64_t> group) {
    if (level < 0) return;
    // Storing a level drops every deeper level. With levels 0, 1 and 2 held, store(1, g) removes 2
    // and replaces 1. Negative levels are ignored.
    groups_.erase(groups_.upper_bound(level), groups_.end());
    groups_[level] = group;
}

std::optional<std::int64_t> GroupPathTable::at(int level) const {
    const auto found = groups_.find(level);
    // A missing level and a level stored without a group both give no value.
    if (found == groups_.end()) return std::nullopt;
    return found->second;
}

} // namespace varnolt::wizard
