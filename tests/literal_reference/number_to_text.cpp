/*
 * Writes a double in the comparison's general notation. Non-negative whole numbers below 10^13 go
 * straight through std::to_chars, and infinities and NaN go through "%g". Every other value is
 * printed to 17 significant digits, rounded half up to 13, and laid out in fixed form for
 * exponents -4 to 12 or in mantissa-and-exponent form beyond that.
 */
#include "tests/literal_reference/number_to_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quorrel {

Text numberToText(double value)
{
    char buffer[40];
    // Whole numbers below 10^13 keep all their digits through both roundings:
    // the row numbers take this way.
    if (!std::signbit(value) && value < 1e13 && value == std::trunc(value)) {
        // Negative zero fails the signbit test and takes the general path, which writes "-0";
        // negative whole numbers also go that way.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value)).ptr;
        return Text(buffer, end);
    }
    if (!std::isfinite(value)) {
        std::snprintf(buffer, sizeof buffer, "%g", value);
        return buffer;
    }

    // "%.16e" gives the 17 significant digits as "d.dddddddddddddddde+XX".
    std::snprintf(buffer, sizeof buffer, "%.16e", std::fabs(value));
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 16);
    // The digits sit at index 0 and at 2-17, so the signed exponent starts at 19, just after the
    // "e" at 18.
    int exponent = std::atoi(buffer + 19);

    // Round the 17 digits to 13; a carry out of the first digit adds a digit.
    const bool roundUp = digits[13] >= '5';
    digits.resize(13);
    if (roundUp) {
        int i = 12;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i--)] = '0';
        }
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            // All 13 digits were 9, so the result is "1" followed by twelve zeros and the exponent
            // grows by one; for example, digits 9999999999999 with exponent 1 turn into 100.
            digits.insert(digits.begin(), '1');
            digits.resize(13);
            ++exponent;
        }
    }

    Text result = std::signbit(value) ? "-" : "";
    if (exponent < -4 || exponent >= 13) {
        std::string fraction = digits.substr(1);
        // find_last_not_of gives npos when the fraction is all zeros, and npos + 1 wraps to 0, so
        // the whole fraction is erased.
        fraction.erase(fraction.find_last_not_of('0') + 1);
        result += digits[0];
        if (!fraction.empty()) {
            result += "." + fraction;
        }
        std::snprintf(buffer, sizeof buffer, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
        result += buffer;
        return result;
    }

    std::string whole;
    std::string fraction;
    if (exponent >= 0) {
        whole = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        whole = "0";
        // A negative exponent e puts -e-1 zeros after the point: exponent -3 with digits 1234
        // gives 0.001234.
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    fraction.erase(fraction.find_last_not_of('0') + 1);
    result += whole;
    if (!fraction.empty()) {
        result += "." + fraction;
    }
    return result;
}

}  // namespace quorrel
