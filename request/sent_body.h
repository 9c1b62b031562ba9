// A body as it was sent, made the core's bytes where it is text.
#pragma once

#include "gb18030/charset.h"
#include "request/request.h"

#include <string_view>
#include <vector>

namespace quorrel {

// The charset a body is sent in as its Content-Type names it: GB18030 for
// charset gbk, gb2312 or gb18030 (without regard to case), else UTF-8.
[[nodiscard]] Charset declaredCharset(const std::vector<HeaderLine>& headers);

// Sets the body of `request` from `bytes` as they were sent, in `charset`:
// the core's bytes where they read as text in it (UTF-8 well-formed) and
// hold no NUL byte, else the bytes themselves with binaryBody set.
void setSentBody(Request& request, std::string_view bytes, Charset charset);

}  // namespace quorrel
