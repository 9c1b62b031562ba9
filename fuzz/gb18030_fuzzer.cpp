// The GB18030 boundary both ways: any Unicode text comes back from its
// GB18030 bytes unchanged, and any bytes decode; where they decode without
// U+FFFD, encoding the text gives back the bytes.
//
// Input: any bytes, read once as they are and once as code points of three
// bytes each, most significant first; surrogates, values past U+10FFFF and
// a last group of fewer than three bytes are left out.
#include "gb18030/gb18030_text.h"

#include <QString>

#include <string_view>
#include <vector>

namespace {

using namespace quorrel;

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

QString codePoints(const std::uint8_t* data, std::size_t size)
{
    std::vector<char32_t> text;
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        const char32_t c = static_cast<char32_t>(data[i] << 16 | data[i + 1] << 8 | data[i + 2]);
        if (c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF))
            text.push_back(c);
    }
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = codePoints(data, size);
    check(decodeGb18030(encodeGb18030(text)) == text);

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const QString decoded = decodeGb18030(bytes);
    if (!decoded.contains(QChar(0xFFFD)))
        check(encodeGb18030(decoded) == bytes);
    return 0;
}
