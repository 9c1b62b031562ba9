#include "cli/cell_escapes.h"

#include "core/byte_words.h"
#include "core/character_step.h"
#include "core/gb18030_bytes.h"

#include <cstdio>

namespace quorrel::cli {
namespace {

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

void appendHex(std::string& escaped, std::string_view bytes)
{
    for (const char c : bytes) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
        escaped += hex;
    }
}

// Whether `c` is written as it is in every format and encoding: printable
// ASCII but the backslash.
bool isPlain(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && c != '\\';
}

// The length of the run of plain bytes that `bytes` begin with, tested eight
// at a time where eight are left.
std::size_t plainRunLength(std::string_view bytes)
{
    std::size_t length = 0;
    while (bytes.size() - length >= 8) {
        const std::uint64_t word = wordAt(bytes.data() + length);
        if (hasHighByte(word) || hasByteBelow(word, 0x20) || hasByte(word, 0x7F) || hasByte(word, '\\')) {
            break;
        }
        length += 8;
    }
    while (length < bytes.size() && isPlain(bytes[length])) {
        ++length;
    }
    return length;
}

// Appends `c`, escaped if it is a backslash, tab, carriage return or line
// feed, or with `controlsAsHex` any other control byte, as \xHH.
void appendEscaped(std::string& escaped, char c, bool controlsAsHex)
{
    if (c == '\\') {
        escaped += "\\\\";
    } else if (c == '\t') {
        escaped += "\\t";
    } else if (c == '\r') {
        escaped += "\\r";
    } else if (c == '\n') {
        escaped += "\\n";
    } else if (controlsAsHex && isControl(c)) {
        appendHex(escaped, std::string_view(&c, 1));
    } else {
        escaped += c;
    }
}

// The length of the control U+0080-U+009F that `bytes` begin with, or 0:
// C2 80-C2 9F in UTF-8, 81 30 81 30-81 30 84 31 in GB18030.
std::size_t c1ControlLength(std::string_view bytes, Charset encoding)
{
    const auto at = [bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (encoding == Charset::Utf8) {
        return bytes.size() >= 2 && at(0) == 0xC2 && at(1) >= 0x80 && at(1) < 0xA0 ? 2 : 0;
    }
    const bool fourByteStart = bytes.size() >= 4 && isGb18030LeadByte(at(0)) && isGb18030FourByteDigit(at(1)) &&
                               isGb18030LeadByte(at(2)) && isGb18030FourByteDigit(at(3));
    return fourByteStart && gb18030FourByteIndex(bytes) < 32 ? 4 : 0;
}

// Whether `character`, two or four bytes as the core's step cut them, is a
// character of GB18030 and not just of the step: a first byte 81-FE, and
// after it 40-7E or 80-FE, or the rest of the four-byte shape.
bool isGb18030Character(std::string_view character)
{
    const auto first = static_cast<unsigned char>(character[0]);
    const auto second = static_cast<unsigned char>(character[1]);
    return isGb18030LeadByte(first) && (character.size() == 4 || isGb18030TwoByteTrail(second));
}

// Appends the output bytes `bytes` with every character escaped by
// appendEscaped. With gbk the bytes are walked with the core's character
// step, so the second byte of a character such as 81 5C is no backslash. A
// first byte that makes no character, alone at the end or before a control
// byte, is written as \xHH, so that the escape of the control byte starts a
// character of its own and no cell breaks a line. UTF-8 needs no step: its
// bytes from 0x80 are never ASCII.
//
// With `controlsAsHex` the cell is for a terminal: the controls
// U+0080-U+009F show as the \xHH of each of their bytes, and so does the
// first byte of a pair that GB18030 does not take for a character, the walk
// going on with the byte after it as a terminal would.
void appendEscapedCell(std::string& escaped, std::string_view bytes, Charset encoding, bool controlsAsHex)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Plain bytes are copied as they are, a run at a time.
        const std::size_t plainLength = plainRunLength(bytes.substr(pos));
        escaped.append(bytes.substr(pos, plainLength));
        pos += plainLength;
        if (pos == bytes.size()) {
            break;
        }
        std::size_t width = encoding == Charset::Gb18030 ? characterWidth(bytes, pos) : 1;
        const std::string_view character = bytes.substr(pos, width);
        if (const std::size_t c1Length = controlsAsHex ? c1ControlLength(bytes.substr(pos), encoding) : 0) {
            width = c1Length;
            appendHex(escaped, bytes.substr(pos, width));
        } else if (width == 1) {
            appendEscaped(escaped, bytes[pos], controlsAsHex);
        } else if (width == 0 || isControl(character[1]) || (controlsAsHex && !isGb18030Character(character))) {
            width = 1;
            appendHex(escaped, bytes.substr(pos, width));
        } else {
            escaped += character;
        }
        pos += width;
    }
}

}  // namespace

bool isPlainCell(std::string_view bytes)
{
    return plainRunLength(bytes) == bytes.size();
}

void appendTsvCell(std::string& escaped, std::string_view bytes, Charset encoding)
{
    appendEscapedCell(escaped, bytes, encoding, false);
}

void appendTableCell(std::string& escaped, std::string_view bytes, Charset encoding)
{
    // Whatever byte stands before the space is written the same without it:
    // a first byte with a space after it makes no GB18030 character.
    const bool spaceAtEnd = !bytes.empty() && bytes.back() == ' ';
    appendEscapedCell(escaped, spaceAtEnd ? bytes.substr(0, bytes.size() - 1) : bytes, encoding, true);
    if (spaceAtEnd) {
        escaped += "\\x20";
    }
}

}  // namespace quorrel::cli
