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

// A body as the core holds it: its bytes, and whether they are no text.
struct SentBody {
    Text bytes;
    bool binary;
};

// The body that `bytes` sent in `charset` make: the core's bytes where they
// read as text in it (UTF-8 well-formed) and hold no NUL byte, else the
// bytes themselves, binary.
[[nodiscard]] SentBody sentBody(std::string_view bytes, Charset charset);

// Sets the body of `request` to sentBody(bytes, charset), binaryBody with
// it.
void setSentBody(Request& request, std::string_view bytes, Charset charset);

}  // namespace quorrel
