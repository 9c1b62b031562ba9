#include "request/burp_items.h"

#include "request/base64.h"
#include "request/raw_request.h"

#include <expat.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

namespace quorrel {
namespace {

constexpr RecordingWords burpWords{"the Burp Suite items file", "item", "items",
                                   "expected an item in the Burp Suite items file, which holds none"};

// The request element of the wanted item, its text UTF-8 as expat gives it.
struct ItemRequest {
    std::size_t line = 0;
    bool base64 = false;
    std::string text;
};

// Reads an items file with expat, noting each item's span, line, url,
// method and status, and keeping the request element of one wanted item.
class ItemsReader {
public:
    ItemsReader(std::string_view xml, std::size_t wantedItem)
        : xml_(xml), wanted_(wantedItem), parser_(XML_ParserCreate(nullptr), XML_ParserFree)
    {
        if (!parser_) {
            throw std::bad_alloc();
        }
        XML_SetUserData(parser_.get(), this);
        XML_SetElementHandler(parser_.get(), &ItemsReader::startElement, &ItemsReader::endElement);
        XML_SetCharacterDataHandler(parser_.get(), &ItemsReader::characterData);
    }

    std::vector<RecordedEntry> items;
    std::vector<std::size_t> itemLines;
    std::optional<ItemRequest> wanted;

    // Reads the whole file; throws RequestError where it is no items file.
    void read()
    {
        // expat takes its input in pieces of at most INT_MAX bytes and
        // copies each into a buffer of its own, which holds a piece and what
        // was left unparsed of the one before: pieces of 1 MiB keep that
        // buffer small beside the file.
        constexpr std::size_t piece = std::size_t{1} << 20;
        std::string_view rest = xml_;
        do {
            const std::string_view next = rest.substr(0, piece);
            rest.remove_prefix(next.size());
            if (XML_Parse(parser_.get(), next.data(), static_cast<int>(next.size()), rest.empty()) != XML_STATUS_OK) {
                if (error_) {
                    throw *error_;
                }
                const XML_Error code = XML_GetErrorCode(parser_.get());
                throw RequestError(line(), std::string("expected XML here (") + XML_ErrorString(code) + ")");
            }
        } while (!rest.empty());
    }

private:
    // The element being read whose text is kept, if any.
    enum class Field { None, Url, Method, Status, Request };

    static void startElement(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<ItemsReader*>(data)->start(std::string_view(name), attributes);
    }
    static void endElement(void* data, const XML_Char*) { static_cast<ItemsReader*>(data)->end(); }
    static void characterData(void* data, const XML_Char* text, int length)
    {
        static_cast<ItemsReader*>(data)->characters(std::string_view(text, static_cast<std::size_t>(length)));
    }

    void start(std::string_view name, const XML_Char** attributes)
    {
        ++depth_;
        if (depth_ == 1 && name != "items") {
            stop(RequestError(line(), "expected a Burp Suite items file, XML whose root element is items"));
        } else if (depth_ == 2 && name == "item") {
            inItem_ = true;
            items.emplace_back();
            itemLines.push_back(line());
            itemStart_ = byteIndex();
            itemStartEnd_ = itemStart_ + static_cast<std::size_t>(XML_GetCurrentByteCount(parser_.get()));
            collecting_ = items.size() == wanted_;
        } else if (depth_ == 3 && inItem_) {
            if (name == "url") {
                field_ = Field::Url;
            } else if (name == "method") {
                field_ = Field::Method;
            } else if (name == "status") {
                field_ = Field::Status;
            } else if (name == "request" && collecting_) {
                field_ = Field::Request;
                wanted = ItemRequest{line(), isBase64(attributes), {}};
            }
        }
    }

    void end()
    {
        if (depth_ == 3) {
            field_ = Field::None;
        } else if (depth_ == 2 && inItem_) {
            const std::size_t itemEnd =
                std::max(itemStartEnd_, byteIndex() + static_cast<std::size_t>(XML_GetCurrentByteCount(parser_.get())));
            items.back().text = xml_.substr(itemStart_, itemEnd - itemStart_);
            inItem_ = false;
            collecting_ = false;
        }
        --depth_;
    }

    void characters(std::string_view text)
    {
        switch (field_) {
            case Field::Url:
                items.back().url.append(text);
                break;
            case Field::Method:
                items.back().method.append(text);
                break;
            case Field::Status:
                items.back().status.append(text);
                break;
            case Field::Request:
                wanted->text.append(text);
                break;
            case Field::None:
                break;
        }
    }

    static bool isBase64(const XML_Char** attributes)
    {
        for (; *attributes != nullptr; attributes += 2) {
            if (std::string_view(attributes[0]) == "base64") {
                return std::string_view(attributes[1]) == "true";
            }
        }
        return false;
    }

    void stop(RequestError error)
    {
        error_ = std::move(error);
        XML_StopParser(parser_.get(), XML_FALSE);
    }

    // The line of the current event, counted in LFs as every reader counts
    // them: expat's own count takes a lone CR for a line break too. Events
    // come in the order of the text, so the LFs are counted once.
    [[nodiscard]] std::size_t line()
    {
        const std::size_t at = std::min(byteIndex(), xml_.size());
        if (at > countedTo_) {
            linesBefore_ += static_cast<std::size_t>(std::count(xml_.begin() + countedTo_, xml_.begin() + at, '\n'));
            countedTo_ = at;
        }
        return 1 + linesBefore_;
    }
    [[nodiscard]] std::size_t byteIndex() const
    {
        return static_cast<std::size_t>(XML_GetCurrentByteIndex(parser_.get()));
    }

    std::string_view xml_;
    std::size_t wanted_;
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser_;
    std::optional<RequestError> error_;
    std::size_t depth_ = 0;
    bool inItem_ = false;
    bool collecting_ = false;
    Field field_ = Field::None;
    std::size_t itemStart_ = 0;
    std::size_t itemStartEnd_ = 0;
    std::size_t countedTo_ = 0;
    std::size_t linesBefore_ = 0;
};

}  // namespace

std::vector<RecordedEntry> burpItems(std::string_view xml)
{
    ItemsReader reader(xml, 0);
    reader.read();
    return std::move(reader.items);
}

std::string burpItemsOfOneItem(std::string_view itemXml)
{
    return std::string(R"(<?xml version="1.0"?><items>)").append(itemXml).append("</items>");
}

Request readBurpRequest(std::string_view xml, std::size_t entryNumber)
{
    ItemsReader reader(xml, entryNumber == 0 ? 1 : entryNumber);
    reader.read();
    const std::size_t index = entryIndex(entryNumber, reader.items.size(), burpWords);
    if (!reader.wanted || reader.wanted->text.empty()) {
        throw RequestError(reader.itemLines[index], "expected an item whose request element holds a request");
    }
    const ItemRequest& request = *reader.wanted;
    std::optional<std::string> bytes = request.base64 ? base64Decoded(request.text) : request.text;
    if (!bytes) {
        throw RequestError(request.line, "expected base64 in the item's request element");
    }
    try {
        return readRawRequest(*bytes, Charset::Utf8);
    } catch (const RequestError& error) {
        const std::string where =
            error.line() == 0 ? "" : " (line " + std::to_string(error.line()) + " of the item's request)";
        throw RequestError(request.line, error.what() + where);
    }
}

}  // namespace quorrel
