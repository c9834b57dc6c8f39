// Reading a text line by line gives the lines that splitting the whole text gives.
#include "shared/TextLineReader.h"

#include "shared/Cp1252.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace varnolt {
namespace {

std::vector<std::string> readAll(const std::string& text, std::size_t& lastLineNumber) {
    std::istringstream input(text);
    TextLineReader reader(input);
    std::vector<std::string> lines;
    for (std::string line; reader.next(line);) lines.push_back(line);
    EXPECT_FALSE(reader.failed());
    lastLineNumber = reader.lineNumber();
    return lines;
}

TEST(TextLineReader, GivesTheLinesOfSplitLines) {
    const std::size_t chunk = 1 << 16; // the reader's buffer
    const std::string texts[] = {
        "",
        "one",
        "one\r\ntwo\r\n",
        "one\rtwo\nthree\r\n\r\nfive",
        "\n\n",
        "\r\r\n\n\r",
        "\xC9t\xE9    caf\xE9\r\n",
        std::string(chunk - 1, 'a') + "\r\n" + "next",      // CR LF across two reads
        std::string(chunk - 1, 'a') + "\r" + "next",        // a lone CR at the end of a read
        std::string(3 * chunk + 5, 'b') + "\nshort\n",      // a line longer than the buffer
        std::string(chunk, 'c'),
    };
    for (const std::string& text : texts) {
        std::size_t lastLineNumber = 0;
        const std::vector<std::string> expected = splitLines(text);
        EXPECT_EQ(readAll(text, lastLineNumber), expected) << text.substr(0, 40);
        EXPECT_EQ(lastLineNumber, expected.size()) << text.substr(0, 40);
    }
}

} // namespace
} // namespace varnolt
