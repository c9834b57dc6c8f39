/*
 * Splits a stream into lines through a 64 KiB buffer. fill refills the buffer from the stream, and
 * next scans it for CR or LF, appending pieces across refills until it meets a line break or the
 * end of the data. It counts each line it returns.
 */
#include "shared/TextLineReader.h"

namespace varnolt {

TextLineReader::TextLineReader(std::istream& input) : input_(input) {}

bool TextLineReader::fill() {
    position_ = 0;
    filled_ = 0;
    // Once the stream has hit its end or failed, no further read is attempted.
    if (!input_.good()) return false;
    input_.read(buffer_, sizeof buffer_);
    filled_ = static_cast<std::size_t>(input_.gcount());
    return filled_ > 0;
}

bool TextLineReader::next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
        // At the end of the data, an unterminated last line still counts and is returned. An empty
        // remainder ends the reading, so "a\n" yields only "a".
        if (position_ == filled_ && !fill()) {
            if (any) ++lineNumber_;
            return any;
        }
        any = true;
        std::size_t end = position_;
        while (end < filled_ && buffer_[end] != '\r' && buffer_[end] != '\n') ++end;
        line.append(buffer_ + position_, end - position_);
        position_ = end;
        if (end == filled_) continue;
        const char lineBreak = buffer_[position_++];
        // A CR at the buffer's last byte needs a refill to see whether an LF follows, so "a\r\nb"
        // gives two lines wherever the buffer splits. A byte that is not LF stays for the next
        // line.
        if (lineBreak == '\r' && (position_ < filled_ || fill()) && buffer_[position_] == '\n') ++position_;
        ++lineNumber_;
        return true;
    }
}

} // namespace varnolt
