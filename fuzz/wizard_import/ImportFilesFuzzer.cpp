// libFuzzer target for the previous version's text files: the input is read as "Stations.tvs"
// (records until the end or the first error, with the group path table kept up to date) and as
// "Stations.ini" (every line split into key and comment).
#include "shared/Cp1252.h"
#include "shared/Errors.h"
#include "wizard/tables/ImportFiles.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

using namespace varnolt;
using namespace varnolt::wizard;

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

void readTree(const std::string& content) {
    std::istringstream input(content);
    TreeFileReader reader("Stations.tvs", input);
    GroupPathTable path;
    try {
        while (!reader.atEnd()) {
            const TreeRecord record = reader.read();
            if (record.kindLine != "2") {
                const std::int64_t group = record.level;
                path.store(record.level, group);
                if (record.level < 0) {
                    if (path.at(record.level)) __builtin_trap(); // no entry below level 0
                } else {
                    // Storing at a level makes it the deepest one known.
                    if (path.at(record.level) != group) __builtin_trap();
                    if (record.level < INT32_MAX && path.at(record.level + 1)) __builtin_trap();
                }
            }
            if (!startsWith(record.text, cutAtFourBlanks(record.text))) __builtin_trap();
        }
    } catch (const Exception&) {
        // EConvertError and EInOutError are the file's faults, reported to the administrator.
    }
}

void readComments(const std::string& content) {
    for (const std::string& line : splitLines(content)) {
        const CommentLine parts = splitCommentLine(line);
        if (!startsWith(line, parts.key)) __builtin_trap();
        if (parts.key.size() + parts.comment.size() > line.size()) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    readTree(content);
    readComments(content);
    return 0;
}
