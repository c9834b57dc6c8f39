/*
 * Joins the arguments with single blanks. Plain arguments stay as they are; the others are wrapped
 * in double quotes by quoted, which doubles backslashes only where a double quote or the closing
 * quote follows them.
 */
#include "shared/WindowsCommandLine.h"

namespace varnolt {
namespace {

bool needsQuotes(const std::string& argument) {
    // An empty argument needs quotes, or it would vanish from the line.
    return argument.empty() || argument.find_first_of(" \t\n\v\"") != std::string::npos;
}

std::string quoted(const std::string& argument) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count double only before a double quote.
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    // "C:\my dir\" becomes "C:\my dir\\" with the quotes: the inner backslash stays single, and
    // the trailing one is doubled so that it does not escape the closing quote.
    out.append(backslashes * 2, '\\'); // before the closing quote
    return out + "\"";
}

} // namespace

std::string JoinCommandLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const auto& argument : argv) {
        if (!line.empty()) line += ' ';
        line += needsQuotes(argument) ? quoted(argument) : argument;
    }
    return line;
}

} // namespace varnolt
