/*
 * Splits header values of the "type; name=value" shape. headerValueType keeps what stands before
 * the first ";", and headerParameter walks the ";"-separated parameters from left to right and
 * returns the first whose name matches.
 */
#include "request/header_parameters.h"

#include "request/header_text.h"

namespace quorrel {

Text headerValueType(std::string_view value)
{
    // With no ";" the find gives npos, so substr keeps the whole value.
    return asciiLowerCase(trimmedOfSpacesAndTabs(value.substr(0, value.find(';'))));
}

std::optional<Text> headerParameter(std::string_view value, std::string_view name)
{
    std::size_t pos = value.find(';');
    while (pos < value.size()) {
        // `pos` is at a ";" that ends the type or a parameter.
        const std::size_t equals = value.find_first_of("=;", pos + 1);
        const std::string_view parameterName =
            trimmedOfSpacesAndTabs(value.substr(pos + 1, equals == std::string_view::npos ? equals : equals - pos - 1));
        // Neither "=" nor ";" follows, so no parameter with a value is left.
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        if (value[equals] == ';') {
            pos = equals;
            continue;
        }
        const std::size_t valueStart = value.find_first_not_of(" \t", equals + 1);
        std::string_view parameterValue;
        // A quoted value ends at the next quote, with no escapes. The next ";" is searched for
        // after that quote, so the ";" in "a;b" does not split it.
        if (valueStart != std::string_view::npos && value[valueStart] == '"') {
            const std::size_t closingQuote = value.find('"', valueStart + 1);
            if (closingQuote == std::string_view::npos) {
                return std::nullopt;
            }
            parameterValue = value.substr(valueStart + 1, closingQuote - valueStart - 1);
            pos = value.find(';', closingQuote + 1);
        } else {
            pos = value.find(';', equals + 1);
            parameterValue = trimmedOfSpacesAndTabs(
                value.substr(equals + 1, pos == std::string_view::npos ? pos : pos - equals - 1));
        }
        // The name is checked only after `pos` has moved on. Where a name occurs twice, the first
        // one wins.
        if (equalIgnoringAsciiCase(parameterName, name)) {
            return Text(parameterValue);
        }
    }
    return std::nullopt;
}

}  // namespace quorrel
