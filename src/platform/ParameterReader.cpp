#include "platform/ParameterReader.h"

namespace varnolt::platform {
namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

// Reads the word that starts at `at` (after any separators); `at` ends after it. False at the end of
// the line.
bool readWord(std::string_view line, std::size_t& at, std::string& word) {
    word.clear();
    while (at < line.size() && isSeparator(line[at])) ++at;
    if (at == line.size()) return false;
    bool quoted = false;
    for (; at < line.size() && (quoted || !isSeparator(line[at])); ++at) {
        if (line[at] == '"') quoted = !quoted;
        else word += line[at];
    }
    return true;
}

} // namespace

std::vector<std::string> SplitParameters(std::string_view commandLine) {
    std::vector<std::string> parameters;
    std::size_t at = 0;
    std::string word;
    if (!readWord(commandLine, at, word)) return parameters; // the program's own name
    while (readWord(commandLine, at, word))
        if (!word.empty()) parameters.push_back(word);
    return parameters;
}

} // namespace varnolt::platform
