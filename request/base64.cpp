/*
 * Decodes base64 by shifting 6-bit values into a bit buffer and taking a byte out each time 8 bits
 * are pending. Encodes groups of three bytes as four characters.
 */
#include "request/base64.h"

#include <algorithm>

namespace quorrel {
namespace {

// A character's index in this string is its 6-bit value.
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of a base64 character, or -1.
int sextet(char c)
{
    const std::size_t value = alphabet.find(c);
    return value == std::string_view::npos ? -1 : static_cast<int>(value);
}

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::string> base64Decoded(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned bits = 0;
    int bitCount = 0;
    int characters = 0;
    bool padded = false;
    for (const char c : text) {
        if (isWhiteSpace(c)) {
            continue;
        }
        if (c == '=') {
            padded = true;
            continue;
        }
        const int value = sextet(c);
        // Any data character after an "=" fails, so padding can only stand at the end; the number
        // of "=" is not checked.
        if (value < 0 || padded) {
            return std::nullopt;
        }
        ++characters;
        // Older bits shift out of the top of `bits`; only the low bitCount bits are still pending.
        bits = (bits << 6) | static_cast<unsigned>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>((bits >> bitCount) & 0xFF);
        }
    }
    // One leftover character holds 6 bits, too few for a byte. Two or three leave 4 or 2 bits that
    // are dropped: "YT0" is 18 bits, which gives 2 bytes.
    if (characters % 4 == 1) {
        return std::nullopt;
    }
    return bytes;
}

std::string base64Encoded(std::string_view bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        unsigned bits = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            bits = (bits << 8) | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0U);
        }
        for (std::size_t j = 0; j < 4; ++j) {
            // `count` bytes fill count + 1 characters. For the last byte "&" alone, the characters
            // are "Jg", then "==".
            text += j <= count ? alphabet[(bits >> (18 - 6 * j)) & 0x3F] : '=';
        }
    }
    return text;
}

}  // namespace quorrel
