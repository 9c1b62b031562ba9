#include "request/har_file.h"

#include "gb18030/utf8_text.h"
#include "request/header_text.h"
#include "request/json_error.h"
#include "request/line_reader.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <optional>

namespace quorrel {
namespace {

// A name and value pair of a HAR array (headers, cookies, params), UTF-8.
struct NameValue {
    std::string name;
    std::string value;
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
};

constexpr const char* expectedLogEntries = "expected a HAR file, JSON with an array log.entries";
constexpr RecordingWords harWords{"the HAR file", "entry", "entries",
                                  "expected an entry in log.entries, which holds none"};

// A SAX handler that follows where each value stands in the file: it finds
// log.entries, notes each entry's span with its request's method and URL,
// and keeps the rest of one wanted entry's request. A reader in iterative
// mode calls StartObject and EndObject with the stream at the brace.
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
        if (inEntries() && frames_.size() == 3) {
            entries.push_back({});
            entryStart_ = stream_.Tell();
            collecting_ = entries.size() == wanted_;
        } else if (collecting_ && inRequest() && frames_.size() == 6 && isPairList()) {
            pairList(frames_[4].key)->emplace_back();
        } else if (collecting_ && inPostParams() && frames_.size() == 7) {
            wanted.postParams.emplace_back();
        }
        frames_.push_back({true, {}});
        return true;
    }

    bool EndObject(rapidjson::SizeType)
    {
        frames_.pop_back();
        if (inEntries() && frames_.size() == 3) {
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
        if (frames_.size() == 2 && frames_[0].object && frames_[0].key == "log" && frames_[1].object &&
            frames_[1].key == "entries") {
            sawEntries = true;
        }
        frames_.push_back({false, {}});
        return true;
    }

    bool EndArray(rapidjson::SizeType)
    {
        frames_.pop_back();
        return true;
    }

    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        if (frames_.size() <= deepestKeyKept) {
            frames_.back().key.assign(text, length);
        }
        return true;
    }

    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        if (!startValue()) {
            return false;
        }
        const std::string_view value(text, length);
        if (inEntries() && frames_.size() == 5 && frames_[3].key == "request") {
            const std::string& key = frames_[4].key;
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
        if (inRequest() && frames_.size() == 6 && frames_[4].key == "postData" && frames_[5].object) {
            if (frames_[5].key == "text") {
                wanted.postText = value;
            } else if (frames_[5].key == "mimeType") {
                wanted.postMimeType = value;
            }
        } else if (inRequest() && frames_.size() == 7 && isPairList() && frames_[6].object) {
            setPair(pairList(frames_[4].key)->back(), frames_[6].key, value);
        } else if (inPostParams() && frames_.size() == 8 && frames_[7].object) {
            setPair(wanted.postParams.back(), frames_[7].key, value);
        }
        return true;
    }

    bool Default() { return startValue(); }

private:
    struct Frame {
        bool object;
        // The key of the member being read, for the first levels only.
        std::string key;
    };
    static constexpr std::size_t deepestKeyKept = 8;

    // Whether the innermost open value is the array log.entries.
    [[nodiscard]] bool inEntries() const
    {
        return frames_.size() >= 3 && frames_[0].object && frames_[0].key == "log" && frames_[1].object &&
               frames_[1].key == "entries" && !frames_[2].object;
    }
    [[nodiscard]] bool inRequest() const
    {
        return inEntries() && frames_.size() >= 5 && frames_[3].key == "request" && frames_[4].object;
    }
    [[nodiscard]] bool isPairList() const
    {
        return (frames_[4].key == "headers" || frames_[4].key == "cookies") && !frames_[5].object;
    }
    [[nodiscard]] bool inPostParams() const
    {
        return inRequest() && frames_.size() >= 7 && frames_[4].key == "postData" && frames_[5].object &&
               frames_[5].key == "params" && !frames_[6].object;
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
        }
    }

    // A value begins: an entry must be an object, and the root must be one.
    bool startValue()
    {
        if (frames_.size() == 3 && inEntries() && stream_.Peek() != '{') {
            entryNotObjectAt = stream_.Tell();
            return false;
        }
        return true;
    }

    const rapidjson::MemoryStream& stream_;
    std::size_t wanted_;
    bool collecting_ = false;
    std::size_t entryStart_ = 0;
    std::vector<Frame> frames_;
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
    request.body = gb18030FromUtf8(wanted.postText ? *wanted.postText : joinedPairs(wanted.postParams, "&"));
    return request;
}

}  // namespace quorrel
