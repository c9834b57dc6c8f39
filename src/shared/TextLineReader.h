#pragma once
// Reads a text one line at a time, whatever its size: a line ends at CR LF, a lone CR or a lone LF,
// and a final line break does not start an extra empty line (the rules of splitLines).
#include <istream>
#include <string>

namespace varnolt {

class TextLineReader {
public:
    // `input` is read from its current position; it must outlive the reader.
    explicit TextLineReader(std::istream& input);

    // The next line, without its line break; false at the end of the text.
    bool next(std::string& line);
    // The number of lines read so far (the last line's number, counted from 1).
    std::size_t lineNumber() const { return lineNumber_; }
    // True when reading stopped on a failure of the stream rather than at the end of the text.
    bool failed() const { return input_.bad(); }

private:
    bool fill();

    std::istream& input_;
    char buffer_[1 << 16];
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    std::size_t lineNumber_ = 0;
};

} // namespace varnolt
