#include "request/json_leaves.h"

#include "gb18030/utf8_text.h"

#include <rapidjson/reader.h>

#include <cstddef>
#include <string>
#include <vector>

namespace quorrel {
namespace {

// Whether a key is written in brackets in a path.
bool keyNeedsBrackets(std::string_view key)
{
    return key.empty() || key.find_first_of(".[]\"") != std::string_view::npos;
}

// RapidJSON's input stream over a text in memory. RapidJSON copies its own
// string stream while it reads a token, so that Tell() stands still until
// the handler has been called; it never copies this one, so Tell() is where
// reading stands when the handler is called.
class TextStream {
public:
    using Ch = char;

    explicit TextStream(std::string_view text) : text_(text) {}

    [[nodiscard]] Ch Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    Ch Take() { return at_ < text_.size() ? text_[at_++] : '\0'; }
    [[nodiscard]] std::size_t Tell() const { return at_; }

    // Writing, which RapidJSON's reader never does to its input.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// RapidJSON's SAX handler that takes each leaf's text from the UTF-8 text
// being read, by the reader's positions. The iterative reader calls
// StartObject and EndObject (and the array's) at the position of the
// bracket, and the others right after their token.
class LeafCollector : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, LeafCollector> {
public:
    LeafCollector(std::string_view utf8, const TextStream& reading) : text_(utf8), stream_(reading) {}

    // Each leaf, its path and text in UTF-8 still.
    std::vector<NamedItem> leaves;

    bool Null() { return leaf(); }
    bool Bool(bool) { return leaf(); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return leaf(); }
    bool String(const char*, rapidjson::SizeType, bool) { return leaf(); }

    bool Key(const char* key, rapidjson::SizeType length, bool)
    {
        const std::string_view name(key, length);
        path_.resize(containers_.back().pathSize);
        if (keyNeedsBrackets(name)) {
            path_ += "[\"";
            for (const char c : name) {
                if (c == '\\' || c == '"') {
                    path_ += '\\';
                }
                path_ += c;
            }
            path_ += "\"]";
        } else {
            if (!path_.empty()) {
                path_ += '.';
            }
            path_ += name;
        }
        afterLast_ = stream_.Tell();
        return true;
    }

    bool StartObject() { return startContainer(false); }
    bool StartArray() { return startContainer(true); }
    bool EndObject(rapidjson::SizeType count) { return endContainer(count); }
    bool EndArray(rapidjson::SizeType count) { return endContainer(count); }

private:
    struct Container {
        std::size_t start;     // the position of its bracket
        std::size_t pathSize;  // the length of its own path
        bool isArray;
        std::size_t nextIndex;
    };

    // Sets `path` to that of the value that starts now, an element's or a
    // member's (whose key set it already).
    void enterValue()
    {
        if (containers_.empty() || !containers_.back().isArray) {
            return;
        }
        Container& array = containers_.back();
        path_.resize(array.pathSize);
        path_ += '[' + std::to_string(array.nextIndex++) + ']';
    }

    bool leaf()
    {
        enterValue();
        // Between the last token and this one lie only white space and one
        // ":" or ",".
        std::size_t start = text_.find_first_not_of(" \t\r\n", afterLast_);
        if (text_[start] == ':' || text_[start] == ',') {
            start = text_.find_first_not_of(" \t\r\n", start + 1);
        }
        afterLast_ = stream_.Tell();
        leaves.push_back({path_.empty() ? "$" : path_, Text(text_.substr(start, afterLast_ - start))});
        return true;
    }

    bool startContainer(bool isArray)
    {
        enterValue();
        containers_.push_back({stream_.Tell(), path_.size(), isArray, 0});
        afterLast_ = stream_.Tell() + 1;
        return true;
    }

    bool endContainer(rapidjson::SizeType count)
    {
        const Container container = containers_.back();
        containers_.pop_back();
        afterLast_ = stream_.Tell() + 1;
        path_.resize(container.pathSize);
        if (count == 0) {
            leaves.push_back(
                {path_.empty() ? "$" : path_, Text(text_.substr(container.start, afterLast_ - container.start))});
        }
        return true;
    }

    std::string_view text_;
    const TextStream& stream_;
    std::vector<Container> containers_;
    std::string path_;           // the path of the value read last
    std::size_t afterLast_ = 0;  // the position after the token read last
};

}  // namespace

std::optional<std::vector<NamedItem>> jsonLeaves(std::string_view body)
{
    const std::string utf8 = utf8FromGb18030(body);
    if (gb18030FromUtf8(utf8) != body) {
        return std::nullopt;
    }
    TextStream stream(utf8);
    LeafCollector collector(utf8, stream);
    rapidjson::Reader reader;
    // The reader takes a NUL byte for the end of the text, so a text that
    // holds one outside a string is not read to its end.
    if (reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(stream, collector)
            .IsError() ||
        stream.Tell() != utf8.size()) {
        return std::nullopt;
    }
    for (NamedItem& leaf : collector.leaves) {
        leaf.name = gb18030FromUtf8(leaf.name);
        leaf.value = gb18030FromUtf8(leaf.value);
    }
    return std::move(collector.leaves);
}

}  // namespace quorrel
