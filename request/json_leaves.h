// The leaves of a JSON body, each named by its path.
#pragma once

#include "request/named_items.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quorrel {

// The leaves of the JSON text `body` (GB18030 bytes), in the order they are
// written: each string, number, true, false, null and empty object or array,
// its value the text as written ("\"张三\"" with its quotes and escapes,
// 1.50, { }). A leaf's name is its path from the root: a member's key after
// a "." ("a.b"), or, when the key is empty or holds ".", "[", "]" or "\"",
// as ["…"] with "\" and "\"" escaped by "\"; an element's index in
// brackets ("a[0].c"). A member at the root has no "." before it; a body
// that is a lone leaf is named "$". Duplicate keys are kept. std::nullopt
// when the body is not JSON, or its bytes are not GB18030 that UTF-8 gives
// back exactly, or it holds a number beyond a double's range (1e309), which
// the JSON reader refuses.
[[nodiscard]] std::optional<std::vector<NamedItem>> jsonLeaves(std::string_view body);

}  // namespace quorrel
