#include "request/charles_session.h"

#include "gb18030/utf8_text.h"
#include "request/base64.h"
#include "request/header_text.h"
#include "request/json_error.h"
#include "request/json_path.h"
#include "request/line_reader.h"
#include "request/sent_body.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <optional>

namespace quorrel {
namespace {

constexpr RecordingWords charlesWords{"the Charles session", "transaction", "transactions",
                                      "expected a transaction in the Charles session, which holds none"};

// The members of a transaction that make its target, UTF-8, as written.
struct Endpoint {
    std::optional<std::string> method;
    std::optional<std::string> scheme;
    std::optional<std::string> host;
    std::optional<unsigned> port;
    std::string path;
    std::optional<std::string> query;
};

// A header of request.header.headers, UTF-8.
struct NameValue {
    std::string name;
    std::string value;
};

// The parts of the wanted transaction's request that are read.
struct CharlesRequest {
    std::vector<NameValue> headers;
    std::optional<std::string> text;
    std::optional<std::string> encoded;
};

// The target of `endpoint`, as readCharlesRequest states it.
std::string targetOf(const Endpoint& endpoint)
{
    const std::string scheme = endpoint.scheme.value_or("");
    const std::string host = endpoint.host.value_or("");
    const std::string port = endpoint.port ? std::to_string(*endpoint.port) : "";
    if (endpoint.method == "CONNECT") {
        return port.empty() ? host : host + ":" + port;
    }
    const bool defaultPort = ((scheme == "http" || scheme == "ws") && port == "80") ||
                             ((scheme == "https" || scheme == "wss") && port == "443");
    std::string target = scheme + "://" + host;
    if (!port.empty() && !defaultPort) {
        target += ":" + port;
    }
    target += endpoint.path;
    if (endpoint.query) {
        target += "?" + *endpoint.query;
    }
    return target;
}

// The depths of the containers a Charles reader looks at (JsonPath), with
// the key of the member being read in each:
//   sessionDepth       the root array of transactions
//   transactionDepth   a transaction          key "method", "scheme", "host", "actualPort", "path", "query", "request",
//                                             "response"
//   requestDepth       request                key "header", "body"
//                      or response            key "status"
//   memberDepth        request.header         key "headers"
//                      or request.body        key "text", "encoded"
//   headersDepth       header.headers         (an array)
//   headerDepth        header.headers[j]      key "name", "value"
// A value read inside the container at depth d is read at path_.depth()
// d + 1.
enum Depth : std::size_t {
    sessionDepth,
    transactionDepth,
    requestDepth,
    memberDepth,
    headersDepth,
    headerDepth,
};

// A SAX handler that follows where each value stands in the session: it
// notes each transaction's span, target and response status, and keeps the
// request of one wanted transaction. A reader in iterative mode calls
// StartObject and EndObject with the stream at the brace.
class CharlesHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CharlesHandler> {
public:
    CharlesHandler(const rapidjson::MemoryStream& stream, std::size_t wantedEntry)
        : stream_(stream), wanted_(wantedEntry)
    {
    }

    std::vector<RecordedEntry> entries;
    std::vector<Endpoint> endpoints;
    CharlesRequest wanted;
    // Set, with the reading stopped, where the root is no array.
    bool rootNotArray = false;
    // Set, with the reading stopped, where a transaction is no object.
    std::optional<std::size_t> transactionNotObjectAt;

    bool StartObject()
    {
        if (!startValue()) {
            return false;
        }
        if (path_.depth() == transactionDepth) {
            entries.emplace_back();
            endpoints.emplace_back();
            entryStart_ = stream_.Tell();
            collecting_ = entries.size() == wanted_;
        } else if (collecting_ && path_.depth() == headerDepth && inHeaders()) {
            wanted.headers.emplace_back();
        }
        path_.open(true);
        return true;
    }

    bool EndObject(rapidjson::SizeType)
    {
        path_.close();
        if (path_.depth() == transactionDepth) {
            entries.back().text = std::string_view(stream_.begin_ + entryStart_, stream_.Tell() + 1 - entryStart_);
            entries.back().method = endpoints.back().method.value_or("");
            entries.back().url = targetOf(endpoints.back());
            collecting_ = false;
        }
        return true;
    }

    bool StartArray()
    {
        if (path_.depth() != 0 && !startValue()) {
            return false;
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
        if (path_.depth() == transactionDepth + 1) {
            setEndpointMember(endpoints.back(), path_.key(transactionDepth), value);
        } else if (collecting_ && inRequestMember("body") && path_.depth() == memberDepth + 1 &&
                   path_.isObject(memberDepth)) {
            if (path_.key(memberDepth) == "text") {
                wanted.text = value;
            } else if (path_.key(memberDepth) == "encoded") {
                wanted.encoded = value;
            }
        } else if (collecting_ && path_.depth() == headerDepth + 1 && path_.isObject(headerDepth) && inHeaders()) {
            if (path_.key(headerDepth) == "name") {
                wanted.headers.back().name = value;
            } else if (path_.key(headerDepth) == "value") {
                wanted.headers.back().value = value;
            }
        }
        return true;
    }

    bool Uint(unsigned value)
    {
        if (!startValue()) {
            return false;
        }
        if (path_.depth() == transactionDepth + 1 && path_.key(transactionDepth) == "actualPort") {
            endpoints.back().port = value;
        } else if (path_.depth() == requestDepth + 1 && path_.key(transactionDepth) == "response" &&
                   path_.key(requestDepth) == "status") {
            entries.back().status = std::to_string(value);
        }
        return true;
    }

    bool Default() { return startValue(); }

private:
    static constexpr std::size_t deepestKeyKept = headerDepth + 1;

    // Whether the container at requestDepth is the object request.`member`
    // of a transaction.
    [[nodiscard]] bool inRequestMember(std::string_view member) const
    {
        return path_.depth() > requestDepth && path_.key(transactionDepth) == "request" &&
               path_.isObject(requestDepth) && path_.key(requestDepth) == member;
    }
    // Whether the container at headersDepth is the array
    // request.header.headers of a transaction.
    [[nodiscard]] bool inHeaders() const
    {
        return path_.depth() > headersDepth && inRequestMember("header") && path_.isObject(memberDepth) &&
               path_.key(memberDepth) == "headers" && !path_.isObject(headersDepth);
    }

    static void setEndpointMember(Endpoint& endpoint, const std::string& key, std::string_view value)
    {
        if (key == "method") {
            endpoint.method = value;
        } else if (key == "scheme") {
            endpoint.scheme = value;
        } else if (key == "host") {
            endpoint.host = value;
        } else if (key == "path") {
            endpoint.path = value;
        } else if (key == "query") {
            endpoint.query = value;
        }
    }

    // A value begins: the root must be an array, and a transaction an object.
    bool startValue()
    {
        if (path_.depth() == 0) {
            rootNotArray = true;
            return false;
        }
        if (path_.depth() == transactionDepth && stream_.Peek() != '{') {
            transactionNotObjectAt = stream_.Tell();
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

// Reads `json` with the handler's wanted transaction; throws RequestError
// where the text is not a Charles session.
CharlesHandler readSession(std::string_view json, std::size_t wantedEntry)
{
    const std::size_t start = json.starts_with(utf8ByteOrderMark) ? utf8ByteOrderMark.size() : 0;
    rapidjson::MemoryStream stream(json.data() + start, json.size() - start);
    CharlesHandler handler(stream, wantedEntry);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
    if (handler.rootNotArray) {
        throw RequestError(lineNumberAt(json, start + stream.Tell()),
                           "expected a Charles session, a JSON array of transactions");
    }
    if (handler.transactionNotObjectAt) {
        throw RequestError(lineNumberAt(json, start + *handler.transactionNotObjectAt),
                           "expected a transaction object in the Charles session");
    }
    if (result.IsError()) {
        throw jsonSyntaxError(json, start + result.Offset(), result.Code());
    }
    return handler;
}

}  // namespace

std::vector<RecordedEntry> charlesEntries(std::string_view json)
{
    return std::move(readSession(json, 0).entries);
}

std::string charlesSessionOfOneEntry(std::string_view transactionJson)
{
    return std::string("[").append(transactionJson).append("]");
}

Request readCharlesRequest(std::string_view json, std::size_t entryNumber)
{
    CharlesHandler session = readSession(json, entryNumber == 0 ? 1 : entryNumber);
    const std::size_t index = entryIndex(entryNumber, session.entries.size(), charlesWords);
    const Endpoint& endpoint = session.endpoints[index];
    const std::size_t line =
        lineNumberAt(json, static_cast<std::size_t>(session.entries[index].text.data() - json.data()));
    if (!endpoint.method || !endpoint.scheme || !endpoint.host) {
        throw RequestError(line, "expected a transaction with a method, a scheme and a host");
    }

    Request request;
    request.method = gb18030FromUtf8(*endpoint.method);
    request.target = gb18030FromUtf8(session.entries[index].url);
    for (const NameValue& header : session.wanted.headers) {
        request.headers.push_back(
            {gb18030FromUtf8(header.name), Text(trimmedOfSpacesAndTabs(gb18030FromUtf8(header.value)))});
    }
    if (session.wanted.text) {
        setSentBody(request, *session.wanted.text, Charset::Utf8);
    } else if (session.wanted.encoded) {
        const std::optional<std::string> bytes = base64Decoded(*session.wanted.encoded);
        if (!bytes) {
            throw RequestError(line, "expected base64 in the transaction's request.body.encoded");
        }
        setSentBody(request, *bytes, declaredCharset(request.headers));
    }
    return request;
}

}  // namespace quorrel
