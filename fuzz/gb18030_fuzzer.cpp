// The GB18030 boundary both ways: any Unicode text comes back from its
// GB18030 bytes unchanged, and any bytes decode, one character at a time as
// at once; where they decode without U+FFFD, encoding the text gives back
// the bytes. Any bytes read as UTF-8 come back from GB18030 as they were
// where they are valid UTF-8, and as valid UTF-8 where they are not.
//
// Input: any bytes, read once as they are and once as code points of three
// bytes each, most significant first; surrogates, values past U+10FFFF and
// a last group of fewer than three bytes are left out.
#include "gb18030/gb18030_text.h"
#include "gb18030/utf8_text.h"

#include <string>
#include <string_view>

namespace {

using namespace quorrel;

void check(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}

std::u16string codePoints(const std::uint8_t* data, std::size_t size)
{
    std::u16string text;
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        const char32_t c = static_cast<char32_t>(data[i] << 16 | data[i + 1] << 8 | data[i + 2]);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            continue;
        }
        if (c < 0x10000) {
            text += static_cast<char16_t>(c);
        } else {
            text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string text = codePoints(data, size);
    check(decodeGb18030(encodeGb18030(text)) == text);

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string decoded = decodeGb18030(bytes);
    if (decoded.find(u'\uFFFD') == std::u16string::npos) {
        check(encodeGb18030(decoded) == bytes);
    }
    std::string stepped;
    for (std::size_t position = 0; position < bytes.size();) {
        appendGb18030(stepped, nextGb18030Character(bytes, position));
    }
    check(stepped == encodeGb18030(decoded));

    const std::string utf8 = utf8FromGb18030(gb18030FromUtf8(bytes));
    check(firstInvalidUtf8Offset(utf8) == std::string_view::npos);
    if (firstInvalidUtf8Offset(bytes) == std::string_view::npos) {
        check(utf8 == bytes);
    }
    return 0;
}
