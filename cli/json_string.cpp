#include "cli/json_string.h"

#include "core/gb18030_bytes.h"
#include "gb18030/gb18030_text.h"
#include "gb18030/utf8_text.h"

#include <cstdio>

namespace quorrel::cli {
namespace {

void appendUnicodeEscape(std::string& json, unsigned int unit)
{
    // Seven bytes hold the backslash, the u, four hex digits and the terminating null. The units
    // passed here are below 0x20 or from 0xDC80 to 0xDCFF, so four digits always suffice.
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
            if (static_cast<unsigned char>(c) < 0x20) {
                appendUnicodeEscape(json, static_cast<unsigned char>(c));
            } else {
                json += c;
            }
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
        // U+FFFD written in GB18030 is a character, though bytes that form
        // none read as the same U+FFFD.
        if (character != replacementCharacter ||
            cell.substr(start, position - start) == replacementCharacterInGb18030) {
            appendUtf8(json, character);
        } else {
            appendUnicodeEscape(json, 0xDC00u + static_cast<unsigned char>(cell[start]));
            position = start + 1;
        }
    }
    json += '"';
}

}  // namespace quorrel::cli
