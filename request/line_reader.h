// Reading a text line by line, each line ending at LF or CRLF.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace quorrel {

// The width of the line ending at byte `pos` of `text`: 2 for CRLF, 1 for
// LF, 0 for anything else or at the end.
[[nodiscard]] inline std::size_t lineEndingWidthAt(std::string_view text, std::size_t pos)
{
    if (text.substr(pos, 2) == "\r\n") {
        return 2;
    }
    return pos < text.size() && text[pos] == '\n' ? 1 : 0;
}

// The number, from 1, of the line that byte `offset` of `text` is on: one
// more than the LFs before it. An offset past the end counts every LF.
[[nodiscard]] inline std::size_t lineNumberAt(std::string_view text, std::size_t offset)
{
    return 1 + static_cast<std::size_t>(std::ranges::count(text.substr(0, offset), '\n'));
}

// The lines of `text` one by one, each without its LF or CRLF, counted
// from 1. A lone CR is part of its line. The last line is the text after
// the last LF, empty when the text ends in one, and is read only while
// atEnd() is false:
//   "a\r\nb\n" -> "a", "b" and then atEnd()    "a\nb" -> "a", "b"
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    [[nodiscard]] bool atEnd() const { return position_ == text_.size(); }
    // The number of the last line read, 0 before any.
    [[nodiscard]] std::size_t lineNumber() const { return lineNumber_; }
    // Where the next line starts in the text.
    [[nodiscard]] std::size_t position() const { return position_; }
    // What follows the last line read, with its line ending.
    [[nodiscard]] std::string_view rest() const { return text_.substr(position_); }

    // The next line; "" at the end.
    std::string_view next()
    {
        const std::size_t end = text_.find('\n', position_);
        std::string_view line = text_.substr(position_, end == std::string_view::npos ? end : end - position_);
        position_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++lineNumber_;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        return line;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t lineNumber_ = 0;
};

}  // namespace quorrel
