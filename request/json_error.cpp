/*
 * Turns a RapidJSON parse error into a RequestError at the line of the failing byte, reshaping
 * RapidJSON's English message to fit inside a parenthesis.
 */
#include "request/json_error.h"

#include "request/line_reader.h"

#include <rapidjson/error/en.h>

#include <string>

namespace quorrel {

RequestError jsonSyntaxError(std::string_view json, std::size_t offset, rapidjson::ParseErrorCode code)
{
    std::string reason = rapidjson::GetParseError_En(code);
    if (!reason.empty() && reason.back() == '.') {
        reason.pop_back();
    }
    // Only the first letter is lowered: "Missing a comma" becomes "missing a comma".
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') {
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    }
    return RequestError(lineNumberAt(json, offset), "expected JSON here (" + reason + ")");
}

}  // namespace quorrel
