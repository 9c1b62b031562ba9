/*
 * Splits a copied command line into arguments in one of two ways. BashSplitter walks the text
 * once, keeping a byte offset and a line count in step. It dispatches on blanks, backslashes and
 * the three quote forms, and passes the bytes it keeps to an ArgumentList, which starts an
 * argument at the first piece after a blank and records the line of that piece. The cmd path runs
 * in two passes: withoutCarets drops carets and CRs while noting where each input line starts in
 * its output, then cmdArguments applies quote and backslash rules to that output and maps offsets
 * back to lines through those starts.
 */
#include "request/command_arguments.h"

#include "core/character_step.h"
#include "core/request_texts.h"
#include "gb18030/gb18030_text.h"
#include "request/request.h"

#include <algorithm>
#include <array>

namespace quorrel {
namespace {

// CR counts as a blank, so a lone CR between words separates arguments in the bash reading.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// An escape of bash's $'…' that stands for one byte: "\n" for LF.
struct OneByteEscape {
    char letter;
    char byte;
};

// Looked up by the letter after the backslash. Because \' maps to a quote byte, \' inside $'…'
// adds a quote instead of closing the quote.
constexpr std::array oneByteEscapes = {
    OneByteEscape{'n', '\n'}, OneByteEscape{'r', '\r'},   OneByteEscape{'t', '\t'},   OneByteEscape{'a', '\a'},
    OneByteEscape{'b', '\b'}, OneByteEscape{'e', '\x1B'}, OneByteEscape{'E', '\x1B'}, OneByteEscape{'f', '\f'},
    OneByteEscape{'v', '\v'}, OneByteEscape{'\\', '\\'},  OneByteEscape{'\'', '\''},  OneByteEscape{'"', '"'},
    OneByteEscape{'?', '?'},
};

// Collects arguments as a splitter finds their bytes.
class ArgumentList {
public:
    // Appends `bytes` to the argument being read, starting one on `line`.
    void append(std::string_view bytes, std::size_t line)
    {
        // Only the first piece after a close starts a new argument and fixes its line; later
        // pieces extend it whatever line they are on.
        if (!open_) {
            arguments_.push_back({Text(), line});
        }
        open_ = true;
        arguments_.back().text.append(bytes);
    }
    // Starts an argument on `line` that may stay empty, as "" does.
    void open(std::size_t line) { append({}, line); }
    // After a close, the next append starts a fresh argument, so a run of blanks yields no empty
    // arguments.
    void close() { open_ = false; }
    std::vector<CommandArgument> take() { return std::move(arguments_); }

private:
    std::vector<CommandArgument> arguments_;
    bool open_ = false;
};

// Anything that is not a blank extends the current argument, so adjacent pieces join: a'b'"c"
// gives the single argument abc.
class BashSplitter {
public:
    explicit BashSplitter(std::string_view text) : text_(text) {}

    std::vector<CommandArgument> split()
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (isBlank(c)) {
                arguments_.close();
                // An LF between arguments advances the line, so the next argument records the line
                // it actually starts on.
                line_ += c == '\n';
                ++pos_;
            } else if (c == '\\') {
                backslash();
            } else if (c == '\'') {
                singleQuoted();
            } else if (c == '"') {
                doubleQuoted();
            } else if (c == '$' && text_.substr(pos_ + 1).starts_with('\'')) {
                ansiCQuoted();
            } else {
                takeCharacter();
            }
        }
        return arguments_.take();
    }

private:
    void takeCharacter()
    {
        // The character's full width is copied at once, so a trailing byte of a multibyte
        // character is never read on its own as a backslash or quote.
        const std::size_t width = characterWidthOrOne(text_, pos_);
        // An LF reaches this point only when taken literally, for example inside "…", and it still
        // advances the line count.
        line_ += text_[pos_] == '\n';
        arguments_.append(text_.substr(pos_, width), line_);
        pos_ += width;
    }

    // A backslash followed by a line ending, which joins the lines.
    bool takeLineJoin()
    {
        const std::string_view after = text_.substr(pos_ + 1);
        // Only LF or CRLF join lines; a lone CR after the backslash is taken as an escaped
        // character instead.
        const std::size_t ending = after.starts_with('\n') ? 1 : after.starts_with("\r\n") ? 2 : 0;
        if (ending == 0) {
            return false;
        }
        pos_ += 1 + ending;
        ++line_;
        return true;
    }

    void backslash()
    {
        if (takeLineJoin()) {
            return;
        }
        ++pos_;
        // A backslash that is the text's last byte is kept as a literal backslash.
        if (pos_ == text_.size()) {
            arguments_.append("\\", line_);
        } else {
            // The escaped character, even a blank or quote, is taken whole and literally, and the
            // backslash is dropped.
            takeCharacter();
        }
    }

    [[noreturn]] void unclosed(std::size_t openLine, char quote) const
    {
        throw RequestError(openLine, std::string("expected a closing ") + quote + " for the quote opened here");
    }

    void singleQuoted()
    {
        // Nothing escapes inside '…', so the next quote byte always closes it.
        const std::size_t close = text_.find('\'', pos_ + 1);
        if (close == std::string_view::npos) {
            unclosed(line_, '\'');
        }
        const std::string_view quoted = text_.substr(pos_ + 1, close - pos_ - 1);
        // Opening before the append makes '' on its own produce an empty argument.
        arguments_.open(line_);
        arguments_.append(quoted, line_);
        // Line breaks inside the quotes advance the count, while the argument keeps the line its
        // quote opened on.
        line_ += static_cast<std::size_t>(std::ranges::count(quoted, '\n'));
        pos_ = close + 1;
    }

    void doubleQuoted()
    {
        // Kept so an unclosed-quote error points at the opening quote, not at the end of the text.
        const std::size_t openLine = line_;
        arguments_.open(line_);
        ++pos_;
        for (;;) {
            if (pos_ == text_.size()) {
                unclosed(openLine, '"');
            }
            const char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return;
            }
            if (c == '\\' && takeLineJoin()) {
                continue;
            }
            if (c == '\\' && pos_ + 1 < text_.size() &&
                std::string_view("$`\"\\").find(text_[pos_ + 1]) != std::string_view::npos) {
                arguments_.append(text_.substr(pos_ + 1, 1), line_);
                pos_ += 2;
                continue;
            }
            takeCharacter();
        }
    }

    // Up to `maxDigits` digits of `base` after the escape letter, as a number;
    // false when there is none.
    bool escapeNumber(int base, std::size_t maxDigits, char32_t& value, std::size_t& next) const
    {
        // For example, \x41 reads 4 then 1 as 4*16+1 = 65. A digit beyond maxDigits is left as
        // text, so \x414 gives the byte 65 followed by the character 4.
        value = 0;
        std::size_t digits = 0;
        while (digits < maxDigits && next < text_.size()) {
            const int digit = hexDigitValue(text_[next]);
            if (digit < 0 || digit >= base) {
                break;
            }
            // At most eight hex digits are read, and their value fits in a char32_t.
            value = value * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
            ++digits;
            ++next;
        }
        return digits != 0;
    }

    // The escape after the backslash at pos_ inside $'…', appended to `out`;
    // moves pos_ past it.
    void ansiCEscape(Text& out)
    {
        // The caller checks that a byte follows the backslash.
        const char letter = text_[pos_ + 1];
        const auto oneByte = std::ranges::find(oneByteEscapes, letter, &OneByteEscape::letter);
        std::size_t next = pos_ + 2;
        char32_t value = 0;
        if (oneByte != oneByteEscapes.end()) {
            out += oneByte->byte;
        } else if (letter == 'c' && next < text_.size() && static_cast<unsigned char>(text_[next]) < 0x80) {
            // Masking with 0x1F turns \cA into 0x41 & 0x1F = 0x01. A missing or non-ASCII byte
            // after c falls through to the last case.
            out += static_cast<char>(text_[next] & 0x1F);
            ++next;
        } else if (letter == 'x' && escapeNumber(16, 2, value, next)) {
            out += static_cast<char>(value);
        } else if ((letter == 'u' || letter == 'U') && escapeNumber(16, letter == 'u' ? 4 : 8, value, next)) {
            // The character's value is written as its GB18030 bytes, since the text is kept in the
            // core's encoding.
            appendGb18030(out, value);
        } else if (letter >= '0' && letter <= '7') {
            // For octal the escape letter is itself the first digit: \101 gives 65, and \777 gives
            // 511 & 0xFF = 255.
            next = pos_ + 1;
            escapeNumber(8, 3, value, next);
            out += static_cast<char>(value & 0xFF);
        } else {
            // Kept with its backslash, "\q" or a "\x" without digits; the
            // character after it is read as usual, a whole character.
            out += '\\';
            next = pos_ + 1;
        }
        pos_ = next;
    }

    void ansiCQuoted()
    {
        const std::size_t openLine = line_;
        // Skips both the "$" and the opening quote.
        pos_ += 2;
        Text quoted;
        for (;;) {
            if (pos_ == text_.size()) {
                unclosed(openLine, '\'');
            }
            const char c = text_[pos_];
            if (c == '\'') {
                ++pos_;
                break;
            }
            // A backslash as the last byte is no escape; it is copied, and the loop then reaches
            // the end and reports the quote as unclosed.
            if (c == '\\' && pos_ + 1 < text_.size()) {
                ansiCEscape(quoted);
                continue;
            }
            const std::size_t width = characterWidthOrOne(text_, pos_);
            line_ += c == '\n';
            quoted.append(text_.substr(pos_, width));
            pos_ += width;
        }
        // The decoded content is added in one piece, under the line where $' opened.
        arguments_.open(openLine);
        arguments_.append(quoted, openLine);
    }

    // text_ is a view, so the text passed in must outlive the splitter.
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    ArgumentList arguments_;
};

// The text after cmd's first pass: CRs dropped, each "^" removed and the
// character after it kept, a "^" and the line ending after it removed.
// `lineStarts` receives, for each line of `text` after the first, the
// offset in the result where it begins.
Text withoutCarets(std::string_view text, std::vector<std::size_t>& lineStarts)
{
    Text result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        // Every CR is dropped, so a CRLF acts as a plain LF both here and in the splitting pass.
        if (c == '\r') {
            ++pos;
            continue;
        }
        // The escaped character is copied unchanged, so ^" yields a quote that the second pass
        // still reads as a quote.
        if (c == '^') {
            ++pos;
            // CRs between the caret and the LF are skipped, so a caret before CRLF also joins
            // lines.
            while (pos < text.size() && text[pos] == '\r') {
                ++pos;
            }
            if (pos < text.size() && text[pos] == '\n') {
                // No LF is written; the joined next line begins at the current end of the output.
                lineStarts.push_back(result.size());
                ++pos;
                continue;
            }
            // A caret that ends the text is dropped.
            if (pos == text.size()) {
                break;
            }
        }
        if (text[pos] == '\n') {
            // The LF itself sits at result.size(), so the next line starts one byte later.
            lineStarts.push_back(result.size() + 1);
        }
        const std::size_t width = characterWidthOrOne(text, pos);
        result.append(text.substr(pos, width));
        pos += width;
    }
    return result;
}

}  // namespace

bool isCmdCommandLine(std::string_view text)
{
    // Stepping a whole character at a time means only a caret that starts a character counts.
    for (std::size_t pos = 0; pos < text.size(); pos += characterWidthOrOne(text, pos)) {
        if (text[pos] != '^') {
            continue;
        }
        const std::string_view after = text.substr(pos + 1);
        if (after.empty() || after.starts_with('"') || after.starts_with('\n') || after.starts_with("\r\n")) {
            return true;
        }
    }
    return false;
}

std::vector<CommandArgument> bashArguments(std::string_view text)
{
    return BashSplitter(text).split();
}

std::vector<CommandArgument> cmdArguments(std::string_view text)
{
    std::vector<std::size_t> lineStarts;
    const Text line = withoutCarets(text, lineStarts);
    const auto lineAt = [&](std::size_t offset) {
        return 1 + static_cast<std::size_t>(std::ranges::upper_bound(lineStarts, offset) - lineStarts.begin());
    };

    ArgumentList arguments;
    bool quoted = false;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const char c = line[pos];
        // Inside quotes, spaces, tabs and LFs stay part of the argument.
        if (!quoted && (c == ' ' || c == '\t' || c == '\n')) {
            arguments.close();
            ++pos;
        } else if (c == '\\') {
            // The run ends at the first non-backslash byte, or at the end of the line when find
            // gives npos.
            const std::size_t end = std::min(line.find_first_not_of('\\', pos), line.size());
            const std::size_t run = end - pos;
            if (end < line.size() && line[end] == '"') {
                // Before a quote, the backslashes are halved. A run of 3 gives one backslash and a
                // literal quote; a run of 2 gives one backslash, and the quote then toggles
                // quoting.
                arguments.append(Text(run / 2, '\\'), lineAt(pos));
                if (run % 2 == 1) {
                    arguments.append("\"", lineAt(pos));
                    pos = end + 1;
                    continue;
                }
            } else {
                arguments.append(Text(run, '\\'), lineAt(pos));
            }
            pos = end;
        } else if (c == '"') {
            // Inside quotes, "" adds one quote and quoting continues.
            if (quoted && pos + 1 < line.size() && line[pos + 1] == '"') {
                arguments.append("\"", lineAt(pos));
                pos += 2;
                continue;
            }
            // Opening here makes "" on its own produce an empty argument. A quote still open at
            // the end of the text is not an error.
            arguments.open(lineAt(pos));
            quoted = !quoted;
            ++pos;
        } else {
            const std::size_t width = characterWidthOrOne(line, pos);
            arguments.append(std::string_view(line).substr(pos, width), lineAt(pos));
            pos += width;
        }
    }
    return arguments.take();
}

}  // namespace quorrel
