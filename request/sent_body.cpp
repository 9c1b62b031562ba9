/*
 * Builds the core's form of a sent body. declaredCharset reads the charset parameter of
 * Content-Type. sentBody treats bytes as text only when they hold no NUL and, under UTF-8, are
 * well-formed, and passes UTF-8 text through gb18030FromUtf8. setSentBody copies the result and
 * its flag into a Request.
 */
#include "request/sent_body.h"

#include "gb18030/utf8_text.h"
#include "request/header_parameters.h"
#include "request/header_text.h"

#include <optional>

namespace quorrel {

Charset declaredCharset(const std::vector<HeaderLine>& headers)
{
    const HeaderLine* const contentType = findHeader(headers, "Content-Type");
    if (contentType == nullptr) {
        return Charset::Utf8;
    }
    const std::optional<Text> charset = headerParameter(contentType->value, "charset");
    if (!charset) {
        return Charset::Utf8;
    }
    const Text name = asciiLowerCase(*charset);
    return name == "gbk" || name == "gb2312" || name == "gb18030" ? Charset::Gb18030 : Charset::Utf8;
}

SentBody sentBody(std::string_view bytes, Charset charset)
{
    // Under GB18030 the bytes are never checked, so any NUL-free body counts as text.
    const bool text = bytes.find('\0') == std::string_view::npos &&
                      (charset == Charset::Gb18030 || firstInvalidUtf8Offset(bytes) == std::string_view::npos);
    return {text && charset == Charset::Utf8 ? gb18030FromUtf8(bytes) : Text(bytes), !text};
}

void setSentBody(Request& request, std::string_view bytes, Charset charset)
{
    SentBody body = sentBody(bytes, charset);
    request.body = std::move(body.bytes);
    request.binaryBody = body.binary;
}

}  // namespace quorrel
