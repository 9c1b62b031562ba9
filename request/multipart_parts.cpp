#include "request/multipart_parts.h"

#include "request/header_parameters.h"
#include "request/header_text.h"
#include "request/line_reader.h"

namespace quorrel {
namespace {

// The position of the first `delimiter` at `from` or at the start of a line
// after it, or npos.
std::size_t findDelimiter(std::string_view body, std::string_view delimiter, std::size_t from)
{
    if (body.substr(from, delimiter.size()) == delimiter) {
        return from;
    }
    for (std::size_t at = body.find(delimiter, from); at != std::string_view::npos; at = body.find(delimiter, at + 1)) {
        if (at > from && body[at - 1] == '\n') {
            return at;
        }
    }
    return std::string_view::npos;
}

// The name of the part whose headers are `headers`, from its
// Content-Disposition, or std::nullopt.
std::optional<Text> partName(std::string_view headers)
{
    for (LineReader lines(headers); !lines.atEnd();) {
        const std::string_view line = lines.next();
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && equalIgnoringAsciiCase(line.substr(0, colon), "Content-Disposition")) {
            return headerParameter(line.substr(colon + 1), "name");
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<NamedItem>> multipartParts(std::string_view body, std::string_view boundary)
{
    if (boundary.empty()) {
        return std::nullopt;
    }
    const Text delimiter = "--" + Text(boundary);
    std::size_t at = findDelimiter(body, delimiter, 0);
    std::vector<NamedItem> parts;
    while (at != std::string_view::npos) {
        std::size_t pos = at + delimiter.size();
        if (body.substr(pos, 2) == "--") {
            return parts;
        }
        pos = body.find_first_not_of(" \t", pos);
        const std::size_t lineBreak = pos == std::string_view::npos ? 0 : lineEndingWidthAt(body, pos);
        if (lineBreak == 0) {
            return std::nullopt;
        }
        const std::size_t partStart = pos + lineBreak;
        const std::size_t next = findDelimiter(body, delimiter, partStart);
        if (next == std::string_view::npos) {
            return std::nullopt;
        }
        // The part is its bytes up to the line break before the delimiter,
        // which always has a line break before it unless the part is empty.
        std::size_t partEnd = next;
        if (partEnd > partStart && body[partEnd - 1] == '\n') {
            partEnd -= partEnd - 1 > partStart && body[partEnd - 2] == '\r' ? 2 : 1;
        }
        const std::string_view part = body.substr(partStart, partEnd - partStart);
        // Headers end at the first empty line; a part with no headers starts
        // with one.
        std::size_t headersEnd = 0;
        std::size_t contentStart = lineEndingWidthAt(part, 0);
        for (std::size_t line = 0; contentStart == 0;) {
            const std::size_t lineEnd = part.find('\n', line);
            if (lineEnd == std::string_view::npos) {
                return std::nullopt;
            }
            line = lineEnd + 1;
            const std::size_t blank = lineEndingWidthAt(part, line);
            if (blank != 0) {
                headersEnd = line;
                contentStart = line + blank;
            }
        }
        std::optional<Text> name = partName(part.substr(0, headersEnd));
        if (!name) {
            return std::nullopt;
        }
        parts.push_back({std::move(*name), Text(part.substr(contentStart))});
        at = next;
    }
    return std::nullopt;
}

}  // namespace quorrel
