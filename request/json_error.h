// Where and why a recording stops being JSON, as RapidJSON tells it.
#pragma once

#include "request/request.h"

#include <rapidjson/error/error.h>

#include <cstddef>
#include <string_view>

namespace quorrel {

// The RequestError for `json` that stops being JSON at byte `offset`, for
// `code`: "expected JSON here (REASON)" at the offset's line, REASON being
// RapidJSON's own words begun in lower case, without their full stop:
//   "expected JSON here (missing a comma or '}' after an object member)"
[[nodiscard]] RequestError jsonSyntaxError(std::string_view json, std::size_t offset, rapidjson::ParseErrorCode code);

}  // namespace quorrel
