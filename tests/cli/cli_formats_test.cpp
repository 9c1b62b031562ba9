// The output formats' pieces against what Qt made of the same input before
// quorrel-cli left Qt: the columns of every code point, and JSON strings of
// cells with every kind of byte.
#include "cli/display_width.h"
#include "cli/json_string.h"
#include "core/character_step.h"
#include "ui/qt_gb18030.h"

#include <QChar>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

namespace {

using namespace quorrel;

// The columns of a character as quorrel-cli measured them on Qt: the wide
// blocks of the East Asian Width property, and QChar's general category.
int qtColumns(char32_t c)
{
    struct Range {
        char32_t first;
        char32_t last;
    };
    constexpr std::array<Range, 17> wideRanges{{
        {0x1100, 0x115F},
        {0x2E80, 0x303E},
        {0x3041, 0x33FF},
        {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},
        {0xA000, 0xA4CF},
        {0xA960, 0xA97F},
        {0xAC00, 0xD7A3},
        {0xF900, 0xFAFF},
        {0xFE10, 0xFE19},
        {0xFE30, 0xFE6F},
        {0xFF00, 0xFF60},
        {0xFFE0, 0xFFE6},
        {0x1F300, 0x1F64F},
        {0x1F900, 0x1F9FF},
        {0x20000, 0x2FFFD},
        {0x30000, 0x3FFFD},
    }};
    switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_Enclosing:
        case QChar::Other_Format:
            return 0;
        default:
            return std::any_of(wideRanges.begin(), wideRanges.end(),
                               [c](const Range& r) { return c >= r.first && c <= r.last; })
                       ? 2
                       : 1;
    }
}

TEST(DisplayWidth, EveryCodePointTakesTheColumnsQtGaveIt)
{
    int differences = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (cli::characterColumns(c) != qtColumns(c) && ++differences <= 10) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << ": " << cli::characterColumns(c)
                          << " columns, Qt's " << qtColumns(c);
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(DisplayWidth, TextsInEitherEncoding)
{
    struct Case {
        const char* name;
        std::string text;
        Charset encoding;
        int width;
    };
    const Case cases[] = {
        {"ascii", "a=1", Charset::Utf8, 3},
        {"wide-utf8", "中文", Charset::Utf8, 4},
        {"combining-mark", "e\xCC\x81", Charset::Utf8, 1},
        {"leading-byte-order-mark",
         "\xEF\xBB\xBF"
         "a",
         Charset::Utf8, 1},
        {"emoji", "\xF0\x9F\x98\x80", Charset::Utf8, 2},
        {"wide-gbk", "\xD6\xD0\xCE\xC4", Charset::Gb18030, 4},
        {"four-byte-gb18030", "\x95\x32\x82\x36", Charset::Gb18030, 2},  // U+20000
        {"no-character-gbk",
         "\x80"
         "a",
         Charset::Gb18030, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cli::displayWidth(c.text, c.encoding), c.width);
    }
}

// A cell as quorrel-cli wrote it in JSON on Qt: read as GB18030, a byte of
// no character as U+DC00 plus the byte, and the string written by
// QJsonDocument.
std::string qtJsonString(std::string_view cell)
{
    const QChar replacementCharacter(0xFFFD);
    QString characters;
    std::size_t pos = 0;
    while (pos < cell.size()) {
        const std::string_view character = cell.substr(pos, std::max<std::size_t>(characterWidth(cell, pos), 1));
        const QString read = decodeGb18030ToQString(character);
        if (!read.contains(replacementCharacter) || character == "\x84\x31\xA4\x37") {
            characters += read;
            pos += character.size();
        } else {
            characters += QChar(0xDC00 + static_cast<unsigned char>(cell[pos]));
            ++pos;
        }
    }
    const QByteArray array = QJsonDocument(QJsonArray{characters}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2).toStdString();
}

std::string jsonString(std::string_view cell)
{
    std::string json;
    cli::appendJsonString(json, cell);
    return json;
}

TEST(JsonString, EscapesAsQtDid)
{
    const std::string cells[] = {
        "",
        "a\"b\\c/d",
        std::string("\x00\x01\x08\x09\x0A\x0C\x0D\x1F\x7F", 9),
        "\xD6\xD0\xCE\xC4",                  // 中文
        "\x84\x31\xA4\x37",                  // U+FFFD itself
        "\x84\x31\xA5\x30",                  // a four-byte code of no character
        "\x81\x30\x61\x80\xFF\x81",          // first bytes that make no character
        "\x95\x32\x82\x36\xA1\xCC",          // U+20000 and √
        "\x81\x30\x81\x30\x81\x0A",          // U+0080, then a first byte before a line feed
        "\x81\x36\xA5\x31\x81\x36\xA5\x32",  // U+2028 and U+2029
    };
    for (const std::string& cell : cells) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(jsonString(cell), qtJsonString(cell));
    }
}

TEST(JsonString, RandomCellsAsQtDid)
{
    // Bytes drawn mostly from the ranges that make GB18030 characters and
    // break them.
    const std::string alphabet =
        std::string("\x00\x01\x1F\"\\a0 \x7F", 9) + "\x80\x81\x84\x95\xA1\xD6\xFE\xFF\x30\x39\x40\xA4";
    std::mt19937 random(26);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 12);
    for (int i = 0; i < 20000; ++i) {
        std::string cell(length(random), ' ');
        for (char& byte : cell) {
            byte = alphabet[pick(random)];
        }
        ASSERT_EQ(jsonString(cell), qtJsonString(cell)) << testing::PrintToString(cell);
    }
}

}  // namespace
