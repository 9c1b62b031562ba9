#include "request/har_file.h"

#include "core/request_texts.h"
#include "gb18030/utf8_text.h"
#include "request/base64.h"
#include "request/header_parameters.h"
#include "request/header_text.h"
#include "request/json_error.h"
#include "request/json_path.h"
#include "request/line_reader.h"
#include "request/sent_body.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <optional>

namespace quorrel {
namespace {

// A name and value pair of a HAR array (headers, cookies, params), UTF-8;
// a param may name the file and type of a multipart part.
struct NameValue {
    std::string name;
    std::string value;
    std::optional<std::string> fileName;
    std::optional<std::string> contentType;
};

// The parts of an entry's request that are read, UTF-8, as written.
struct HarRequest {
    std::optional<std::string> method;
    std::optional<std::string> url;
    std::vector<NameValue> headers;
    std::vector<NameValue> cookies;
    std::optional<std::string> postText;
    std::vector<NameValue> postParams;
    std::string postMimeType;
    std::string postEncoding;
};

constexpr const char* expectedLogEntries = "expected a HAR file, JSON with an array log.entries";
constexpr RecordingWords harWords{"the HAR file", "entry", "entries",
                                  "expected an entry in log.entries, which holds none"};

// The depths of the containers a HAR reader looks at (JsonPath), with the
// key of the member being read in each:
//   rootDepth       the root object              key "log"
//   logDepth        log                          key "entries"
//   entriesDepth    log.entries                  (an array)
//   entryDepth      log.entries[i]               key "request", "response", "_resourceType"
//   requestDepth    request                      key "method", "url", "headers", "cookies", "postData"
//                   or response                  key "status"
//   listDepth       request.headers, .cookies    (arrays)
//                   or request.postData          key "text", "mimeType", "encoding", "params"
//   pairDepth       request.headers[j]           key "name", "value"
//                   or postData.params           (an array)
//   paramDepth      postData.params[k]           key "name", "value", "fileName", "contentType"
// A value read inside the container at depth d is read with path_.depth()
// == d + 1.
enum Depth : std::size_t {
    rootDepth,
    logDepth,
    entriesDepth,
    entryDepth,
    requestDepth,
    listDepth,
    pairDepth,
    paramDepth,
};

// A SAX handler that follows where each value stands in the file: it finds
// log.entries, notes each entry's span with its request's method and URL,
// its response's status and its resource type, and keeps the rest of one
// wanted entry's request. A reader in iterative mode calls StartObject and
// EndObject with the stream at the brace.
class HarHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, HarHandler> {
public:
    HarHandler(const rapidjson::MemoryStream& stream, std::size_t wantedEntry) : stream_(stream), wanted_(wantedEntry)
    {
    }

    std::vector<RecordedEntry> entries;
    HarRequest wanted;
    bool sawEntries = false;
    // Set, with the reading stopped, where an entry is no object.
    std::optional<std::size_t> entryNotObjectAt;

    bool StartObject()
    {
        if (!startValue()) {
            return false;
        }
        if (inEntries() && path_.depth() == entryDepth) {
            entries.push_back({});
            entryStart_ = stream_.Tell();
            collecting_ = entries.size() == wanted_;
        } else if (collecting_ && inRequest() && path_.depth() == pairDepth && isPairList()) {
            pairList(path_.key(requestDepth))->emplace_back();
        } else if (collecting_ && inPostParams() && path_.depth() == paramDepth) {
            wanted.postParams.emplace_back();
        }
        path_.open(true);
        return true;
    }

    bool EndObject(rapidjson::SizeType)
    {
        path_.close();
        if (inEntries() && path_.depth() == entryDepth) {
            entries.back().text = std::string_view(stream_.begin_ + entryStart_, stream_.Tell() + 1 - entryStart_);
            collecting_ = false;
        }
        return true;
    }

    bool StartArray()
    {
        if (!startValue()) {
            return false;
        }
        if (path_.depth() == entriesDepth && path_.isObject(rootDepth) && path_.key(rootDepth) == "log" &&
            path_.isObject(logDepth) && path_.key(logDepth) == "entries") {
            sawEntries = true;
        }
        path_.open(false);
        return true;
    }

    bool EndArray(rapidjson::SizeType)
    {
        path_.close();
        return true;
    }

    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        path_.setKey(std::string_view(text, length));
        return true;
    }

    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        if (!startValue()) {
            return false;
        }
        const std::string_view value(text, length);
        if (inEntries() && path_.depth() == entryDepth + 1 && path_.key(entryDepth) == "_resourceType") {
            entries.back().resourceType = value;
        } else if (inEntries() && path_.depth() == requestDepth + 1 && path_.key(entryDepth) == "request") {
            const std::string& key = path_.key(requestDepth);
            RecordedEntry& entry = entries.back();
            if (key == "method") {
                entry.method = value;
                if (collecting_) {
                    wanted.method = value;
                }
            } else if (key == "url") {
                entry.url = value;
                if (collecting_) {
                    wanted.url = value;
                }
            }
        }
        if (!collecting_) {
            return true;
        }
        if (inRequest() && path_.depth() == listDepth + 1 && path_.key(requestDepth) == "postData" &&
            path_.isObject(listDepth)) {
            const std::string& key = path_.key(listDepth);
            if (key == "text") {
                wanted.postText = value;
            } else if (key == "mimeType") {
                wanted.postMimeType = value;
            } else if (key == "encoding") {
                wanted.postEncoding = value;
            }
        } else if (inRequest() && path_.depth() == pairDepth + 1 && isPairList() && path_.isObject(pairDepth)) {
            setPair(pairList(path_.key(requestDepth))->back(), path_.key(pairDepth), value);
        } else if (inPostParams() && path_.depth() == paramDepth + 1 && path_.isObject(paramDepth)) {
            setPair(wanted.postParams.back(), path_.key(paramDepth), value);
        }
        return true;
    }

    // A number that fits an unsigned, as response.status does; a HAR file
    // writes status 0 for an entry that got no response, which keeps an
    // empty status.
    bool Uint(unsigned value)
    {
        if (!startValue()) {
            return false;
        }
        if (value != 0 && inEntries() && path_.depth() == requestDepth + 1 && path_.key(entryDepth) == "response" &&
            path_.key(requestDepth) == "status") {
            entries.back().status = std::to_string(value);
        }
        return true;
    }

    bool Default() { return startValue(); }

private:
    static constexpr std::size_t deepestKeyKept = paramDepth + 1;

    // Whether the innermost open value is the array log.entries.
    [[nodiscard]] bool inEntries() const
    {
        return path_.depth() > entriesDepth && path_.isObject(rootDepth) && path_.key(rootDepth) == "log" &&
               path_.isObject(logDepth) && path_.key(logDepth) == "entries" && !path_.isObject(entriesDepth);
    }
    [[nodiscard]] bool inRequest() const
    {
        return inEntries() && path_.depth() > requestDepth && path_.key(entryDepth) == "request" &&
               path_.isObject(requestDepth);
    }
    [[nodiscard]] bool isPairList() const
    {
        return (path_.key(requestDepth) == "headers" || path_.key(requestDepth) == "cookies") &&
               !path_.isObject(listDepth);
    }
    [[nodiscard]] bool inPostParams() const
    {
        return inRequest() && path_.depth() > pairDepth && path_.key(requestDepth) == "postData" &&
               path_.isObject(listDepth) && path_.key(listDepth) == "params" && !path_.isObject(pairDepth);
    }
    std::vector<NameValue>* pairList(const std::string& key)
    {
        return key == "headers" ? &wanted.headers : &wanted.cookies;
    }
    static void setPair(NameValue& pair, const std::string& key, std::string_view value)
    {
        if (key == "name") {
            pair.name = value;
        } else if (key == "value") {
            pair.value = value;
        } else if (key == "fileName") {
            pair.fileName = value;
        } else if (key == "contentType") {
            pair.contentType = value;
        }
    }

    // A value begins: an entry must be an object, and the root must be one.
    bool startValue()
    {
        if (path_.depth() == entryDepth && inEntries() && stream_.Peek() != '{') {
            entryNotObjectAt = stream_.Tell();
            return false;
        }
        return true;
    }

    const rapidjson::MemoryStream& stream_;
    std::size_t wanted_;
    bool collecting_ = false;
    std::size_t entryStart_ = 0;
    JsonPath path_{deepestKeyKept};
};

// Reads `json` with `handler`'s wanted entry; throws RequestError where the
// text is not a HAR file.
HarHandler readHar(std::string_view json, std::size_t wantedEntry)
{
    const std::size_t start = json.starts_with(utf8ByteOrderMark) ? utf8ByteOrderMark.size() : 0;
    rapidjson::MemoryStream stream(json.data() + start, json.size() - start);
    HarHandler handler(stream, wantedEntry);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
    if (handler.entryNotObjectAt) {
        throw RequestError(lineNumberAt(json, start + *handler.entryNotObjectAt),
                           "expected an entry object in log.entries");
    }
    if (result.IsError()) {
        throw jsonSyntaxError(json, start + result.Offset(), result.Code());
    }
    if (!handler.sawEntries) {
        throw RequestError(1, expectedLogEntries);
    }
    return handler;
}

std::vector<HeaderLine> headerLines(const std::vector<NameValue>& pairs)
{
    std::vector<HeaderLine> lines;
    lines.reserve(pairs.size());
    for (const NameValue& pair : pairs) {
        lines.push_back({gb18030FromUtf8(pair.name), Text(trimmedOfSpacesAndTabs(gb18030FromUtf8(pair.value)))});
    }
    return lines;
}

// `pairs` as "name=value" joined with `separator`.
std::string joinedPairs(const std::vector<NameValue>& pairs, std::string_view separator)
{
    std::string joined;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        joined.append(i == 0 ? "" : separator).append(pairs[i].name).append("=").append(pairs[i].value);
    }
    return joined;
}

// The bytes besides ASCII letters and digits that a browser sends as they
// are in a form field, where a space is "+".
constexpr std::string_view formKept = "*-._";

// The multipart body that `params` make, cut at `boundary`.
std::string multipartBody(const std::vector<NameValue>& params, std::string_view boundary)
{
    std::string body;
    for (const NameValue& param : params) {
        body.append("--").append(boundary).append("\r\n");
        body.append("Content-Disposition: form-data; name=\"").append(param.name).append("\"");
        if (param.fileName) {
            body.append("; filename=\"").append(*param.fileName).append("\"");
        }
        body.append("\r\n");
        if (param.contentType) {
            body.append("Content-Type: ").append(*param.contentType).append("\r\n");
        }
        body.append("\r\n").append(param.value).append("\r\n");
    }
    return body.append("--").append(boundary).append("--\r\n");
}

// The boundary of the multipart bodies that params make when postData's
// mimeType names none.
constexpr std::string_view paramsBoundary = "----QuorrelHarParamsBoundary";

// Sets the body of `request` from postData: its text, decoded from base64
// where its encoding says so, else its params as the browser sent them
// (multipart parts where its type is multipart/form-data, with the
// boundary the type names, else a form).
void setPostBody(const HarRequest& wanted, Request& request)
{
    if (wanted.postText) {
        if (wanted.postEncoding == "base64") {
            if (const std::optional<std::string> bytes = base64Decoded(*wanted.postText)) {
                setSentBody(request, *bytes, declaredCharset(request.headers));
                return;
            }
        }
        setSentBody(request, *wanted.postText, Charset::Utf8);
        return;
    }
    if (wanted.postParams.empty()) {
        return;
    }
    const auto contentType = std::ranges::find_if(
        request.headers, [](const HeaderLine& header) { return equalIgnoringAsciiCase(header.name, "Content-Type"); });
    if (contentType != request.headers.end() && headerValueType(contentType->value) == "multipart/form-data") {
        std::optional<Text> boundary = headerParameter(contentType->value, "boundary");
        if (!boundary) {
            boundary = paramsBoundary;
            contentType->value.append("; boundary=").append(*boundary);
        }
        setSentBody(request, multipartBody(wanted.postParams, utf8FromGb18030(*boundary)), Charset::Utf8);
        return;
    }
    std::string form;
    for (const NameValue& param : wanted.postParams) {
        form.append(form.empty() ? "" : "&")
            .append(percentEncoded(param.name, formKept, true))
            .append("=")
            .append(percentEncoded(param.value, formKept, true));
    }
    setSentBody(request, form, Charset::Utf8);
}

}  // namespace

std::vector<RecordedEntry> harEntries(std::string_view json)
{
    return std::move(readHar(json, 0).entries);
}

std::string harOfOneEntry(std::string_view entryJson)
{
    return std::string(R"({"log":{"version":"1.2","entries":[)").append(entryJson).append("]}}");
}

Request readHarRequest(std::string_view json, std::size_t entryNumber)
{
    HarHandler har = readHar(json, entryNumber == 0 ? 1 : entryNumber);
    const RecordedEntry& entry = har.entries[entryIndex(entryNumber, har.entries.size(), harWords)];
    HarRequest& wanted = har.wanted;
    if (!wanted.method || !wanted.url) {
        throw RequestError(lineNumberAt(json, static_cast<std::size_t>(entry.text.data() - json.data())),
                           "expected an entry whose request has a method and a url");
    }

    Request request;
    request.method = gb18030FromUtf8(*wanted.method);
    request.target = gb18030FromUtf8(*wanted.url);
    request.headers = headerLines(wanted.headers);
    if (!wanted.cookies.empty() && findHeader(request.headers, "Cookie") == nullptr) {
        request.headers.push_back({"Cookie", gb18030FromUtf8(joinedPairs(wanted.cookies, "; "))});
    }
    if (!wanted.postMimeType.empty() && findHeader(request.headers, "Content-Type") == nullptr) {
        request.headers.push_back({"Content-Type", gb18030FromUtf8(wanted.postMimeType)});
    }
    setPostBody(wanted, request);
    return request;
}

}  // namespace quorrel
