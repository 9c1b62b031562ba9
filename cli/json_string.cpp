#include "cli/json_string.h"

#include "gb18030/gb18030_text.h"
#include "gb18030/utf8_text.h"

#include <cstdio>

namespace quorrel::cli {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;
// U+FFFD itself, as GB18030 bytes: a character, though decoding reads bytes
// that form no character as the same U+FFFD.
constexpr std::string_view encodedReplacementCharacter = "\x84\x31\xA4\x37";

void appendUnicodeEscape(std::string& json, unsigned int unit)
{
    char escape[7];
    std::snprintf(escape, sizeof escape, "\\u%04x", unit);
    json += escape;
}

void appendAscii(std::string& json, char c)
{
    switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\b':
            json += "\\b";
            break;
        case '\f':
            json += "\\f";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                appendUnicodeEscape(json, static_cast<unsigned char>(c));
            else
                json += c;
    }
}

}  // namespace

void appendJsonString(std::string& json, std::string_view cell)
{
    json += '"';
    for (std::size_t position = 0; position < cell.size();) {
        if (static_cast<unsigned char>(cell[position]) < 0x80) {
            appendAscii(json, cell[position++]);
            continue;
        }
        const std::size_t start = position;
        const char32_t character = nextGb18030Character(cell, position);
        if (character != replacementCharacter || cell.substr(start, position - start) == encodedReplacementCharacter) {
            appendUtf8(json, character);
        } else {
            appendUnicodeEscape(json, 0xDC00u + static_cast<unsigned char>(cell[start]));
            position = start + 1;
        }
    }
    json += '"';
}

}  // namespace quorrel::cli
