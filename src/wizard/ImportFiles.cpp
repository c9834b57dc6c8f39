/*
 * Splits lines at a run of four blanks, reads tree files as records of three lines (text, kind,
 * level), raising on a short last record or a non-integer, and keeps the group stored for each
 * tree level.
 */
#include "wizard/ImportFiles.h"

#include "shared/Convert.h"
#include "shared/Cp1252.h"
#include "shared/Errors.h"

#include <string_view>

namespace varnolt::wizard {
namespace {

constexpr std::string_view kFourBlanks = "    ";

} // namespace

// Without four blanks the key is empty and the comment still starts at position 7; for "AB
// xyz1234Note" blanks is 2, so the key is "AB" and the comment "1234Note" starts at position 9.
CommentLine splitCommentLine(const std::string& line) {
    const std::size_t blanks = line.find(kFourBlanks);
    const std::size_t keyLength = blanks == std::string::npos ? 0 : blanks;
    const std::size_t commentStart = keyLength + 7;
    return {line.substr(0, keyLength), commentStart < line.size() ? line.substr(commentStart) : std::string()};
}

// Blanks at the very start, or no blanks at all, give back the whole text.
std::string cutAtFourBlanks(const std::string& text) {
    const std::size_t blanks = text.find(kFourBlanks);
    return blanks == std::string::npos || blanks == 0 ? text : text.substr(0, blanks);
}

TreeFileReader::TreeFileReader(std::string fileName, const std::string& content)
    : fileName_(std::move(fileName)), lines_(splitLines(content)) {}

TreeRecord TreeFileReader::read() {
    ++record_;
    // next_ advances by three only when three lines remain, so the subtraction cannot wrap.
    if (lines_.size() - next_ < 3)
        throw EInOutError("Read beyond end of file: \"" + fileName_ + "\" ends in the middle of record " +
                          std::to_string(record_) + " (a record is three lines: text, kind, level)");
    TreeRecord record;
    record.text = lines_[next_];
    record.kindLine = lines_[next_ + 1];
    record.kind = number(next_ + 1);
    record.level = number(next_ + 2);
    next_ += 3;
    return record;
}

int TreeFileReader::number(std::size_t line) const {
    int value = 0;
    if (!TryStrToInt(lines_[line], value))
        throw EConvertError("'" + lines_[line] + "' is not a valid integer value (\"" + fileName_ + "\", line " +
                            std::to_string(line + 1) + ")");
    return value;
}

void GroupPathTable::store(int level, std::optional<std::int64_t> group) {
    if (level < 0) return;
    // Storing a level forgets every deeper one: storing level 1 after levels 1 to 3 drops levels 2
    // and 3.
    groups_.erase(groups_.upper_bound(level), groups_.end());
    groups_[level] = group;
}

std::optional<std::int64_t> GroupPathTable::at(int level) const {
    const auto found = groups_.find(level);
    if (found == groups_.end()) return std::nullopt;
    return found->second;
}

} // namespace varnolt::wizard
