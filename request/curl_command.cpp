#include "request/curl_command.h"

#include "gb18030/utf8_text.h"
#include "request/command_arguments.h"
#include "request/header_text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace quorrel {
namespace {

// What an option does to the request.
enum class Effect {
    None,  // changes no part of the request
    Url,
    Method,
    Header,
    Cookie,
    Data,
    DataRaw,
    DataUrlencode,
    Get,
    UserAgent,
    Referer,
    Form,
    FormString,
};

struct Option {
    std::string_view longName;
    char shortName;
    Effect effect;
    bool takesValue;
};

// The options read here. The ones of Effect::None are those that change
// how curl connects or what it prints, not the request it sends.
constexpr std::array options = {
    Option{"url", 0, Effect::Url, true},
    Option{"request", 'X', Effect::Method, true},
    Option{"header", 'H', Effect::Header, true},
    Option{"cookie", 'b', Effect::Cookie, true},
    Option{"data", 'd', Effect::Data, true},
    Option{"data-ascii", 0, Effect::Data, true},
    Option{"data-binary", 0, Effect::Data, true},
    Option{"data-raw", 0, Effect::DataRaw, true},
    Option{"data-urlencode", 0, Effect::DataUrlencode, true},
    Option{"get", 'G', Effect::Get, false},
    Option{"user-agent", 'A', Effect::UserAgent, true},
    Option{"referer", 'e', Effect::Referer, true},
    Option{"form", 'F', Effect::Form, true},
    Option{"form-string", 0, Effect::FormString, true},
    Option{"compressed", 0, Effect::None, false},
    Option{"insecure", 'k', Effect::None, false},
    Option{"location", 'L', Effect::None, false},
    Option{"location-trusted", 0, Effect::None, false},
    Option{"silent", 's', Effect::None, false},
    Option{"show-error", 'S', Effect::None, false},
    Option{"no-progress-meter", 0, Effect::None, false},
    Option{"progress-bar", '#', Effect::None, false},
    Option{"include", 'i', Effect::None, false},
    Option{"verbose", 'v', Effect::None, false},
    Option{"fail", 'f', Effect::None, false},
    Option{"fail-with-body", 0, Effect::None, false},
    Option{"globoff", 'g', Effect::None, false},
    Option{"no-buffer", 'N', Effect::None, false},
    Option{"remote-name", 'O', Effect::None, false},
    Option{"http1.0", '0', Effect::None, false},
    Option{"http1.1", 0, Effect::None, false},
    Option{"http2", 0, Effect::None, false},
    Option{"http2-prior-knowledge", 0, Effect::None, false},
    Option{"http3", 0, Effect::None, false},
    Option{"ipv4", '4', Effect::None, false},
    Option{"ipv6", '6', Effect::None, false},
    Option{"tlsv1.2", 0, Effect::None, false},
    Option{"tlsv1.3", 0, Effect::None, false},
    Option{"ssl-no-revoke", 0, Effect::None, false},
    Option{"path-as-is", 0, Effect::None, false},
    Option{"output", 'o', Effect::None, true},
    Option{"max-time", 'm', Effect::None, true},
    Option{"connect-timeout", 0, Effect::None, true},
    Option{"max-redirs", 0, Effect::None, true},
    Option{"retry", 0, Effect::None, true},
    Option{"write-out", 'w', Effect::None, true},
    Option{"proxy", 'x', Effect::None, true},
    Option{"resolve", 0, Effect::None, true},
    Option{"cacert", 0, Effect::None, true},
};

const Option* longOption(std::string_view name)
{
    const auto found = std::ranges::find(options, name, &Option::longName);
    return found == options.end() ? nullptr : &*found;
}

const Option* shortOption(char name)
{
    const auto found = std::ranges::find(options, name, &Option::shortName);
    return name == 0 || found == options.end() ? nullptr : &*found;
}

// The boundary of the multipart body that -F parts make.
constexpr std::string_view formBoundary = "----QuorrelFormBoundary7MA4YWxkTrZu0gW";

// `text` percent-encoded as curl encodes --data-urlencode content: every
// byte but ALPHA DIGIT - . _ ~ as %XX.
Text percentEncoded(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    Text encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            encoded += c;
        } else {
            encoded.append({'%', hex[byte >> 4], hex[byte & 0xF]});
        }
    }
    return encoded;
}

// Reads the request out of a command's arguments, one at a time.
class CurlReader {
public:
    explicit CurlReader(std::vector<CommandArgument> arguments) : arguments_(std::move(arguments)) {}

    Request read()
    {
        if (arguments_.empty() || (arguments_[0].text != "curl" && arguments_[0].text != "curl.exe")) {
            throw RequestError(arguments_.empty() ? 1 : arguments_[0].line, "expected a command that starts with curl");
        }
        for (next_ = 1; next_ < arguments_.size();) {
            readArgument();
        }
        return builtRequest();
    }

private:
    // The message quotes the command's own bytes, so it is made UTF-8 as a
    // whole, as every RequestError's message is.
    [[noreturn]] void fail(const CommandArgument& at, const std::string& expected) const
    {
        throw RequestError(at.line, utf8FromGb18030(expected));
    }

    void readArgument()
    {
        const CommandArgument& argument = arguments_[next_++];
        const std::string_view text = argument.text;
        if (text.starts_with("--")) {
            const Option* const option = longOption(text.substr(2));
            if (option == nullptr) {
                unknownOption(argument, text);
            }
            apply(*option, argument, text, {});
        } else if (text.size() > 1 && text.starts_with('-')) {
            // Short options may stand together, "-sSL"; one that takes a
            // value takes the rest of the argument when there is any, "-XPOST".
            for (std::size_t i = 1; i < text.size(); ++i) {
                const std::string name{'-', text[i]};
                const Option* const option = shortOption(text[i]);
                if (option == nullptr) {
                    unknownOption(argument, name);
                }
                if (option->takesValue) {
                    apply(*option, argument, name, text.substr(i + 1));
                    break;
                }
                apply(*option, argument, name, {});
            }
        } else {
            setUrl(argument);
        }
    }

    [[noreturn]] void unknownOption(const CommandArgument& at, std::string_view name) const
    {
        fail(at, "expected an option that is read here, found \"" + std::string(name) +
                     "\", which changes the request in a way not read");
    }

    // Applies `option`, given as `name` in argument `at`; its value is
    // `attached` when that is not empty ("-XPOST"), else the next argument.
    void apply(const Option& option, const CommandArgument& at, std::string_view name, std::string_view attached)
    {
        const CommandArgument* where = &at;
        std::string_view given = attached;
        if (option.takesValue && attached.empty()) {
            if (next_ == arguments_.size()) {
                fail(at, "expected a value after " + std::string(name));
            }
            where = &arguments_[next_++];
            given = where->text;
        }
        switch (option.effect) {
            case Effect::None:
                break;
            case Effect::Url:
                setUrl({Text(given), where->line});
                break;
            case Effect::Method:
                method_ = given;
                break;
            case Effect::Header:
                addHeader(*where, given);
                break;
            case Effect::Cookie:
                if (given.find('=') == std::string_view::npos) {
                    fail(*where, "expected cookies \"name=value\" after " + std::string(name) +
                                     ", not a cookie file, which is not read");
                }
                headers_.push_back({"Cookie", Text(trimmedOfSpacesAndTabs(given))});
                break;
            case Effect::Data:
                if (given.starts_with('@')) {
                    fail(*where, "expected data after " + std::string(name) + ", not a file \"" + std::string(given) +
                                     "\", which is not read");
                }
                data_.emplace_back(given);
                break;
            case Effect::DataRaw:
                data_.emplace_back(given);
                break;
            case Effect::DataUrlencode:
                data_.push_back(urlencodedData(*where, name, given));
                break;
            case Effect::Get:
                get_ = true;
                break;
            case Effect::UserAgent:
                impliedHeaders_.push_back({"User-Agent", Text(given)});
                break;
            case Effect::Referer:
                impliedHeaders_.push_back({"Referer", Text(given)});
                break;
            case Effect::Form:
            case Effect::FormString:
                addFormPart(*where, name, given, option.effect == Effect::Form);
                break;
        }
    }

    void setUrl(const CommandArgument& argument)
    {
        if (url_) {
            fail(argument, "expected one URL, found a second, \"" + argument.text + "\"");
        }
        url_ = argument.text;
    }

    // -H "Name: value"; "Name;" is the header with an empty value, and
    // "Name:" with nothing after it sends nothing, as curl does.
    void addHeader(const CommandArgument& at, std::string_view line)
    {
        const std::size_t colon = line.find(':', line.starts_with(':') ? 1 : 0);
        if (colon == std::string_view::npos && line.ends_with(';') && line.size() > 1) {
            headers_.push_back({Text(trimmedOfSpacesAndTabs(line.substr(0, line.size() - 1))), Text()});
            return;
        }
        const std::string_view name = colon == std::string_view::npos ? std::string_view() : line.substr(0, colon);
        if (trimmedOfSpacesAndTabs(name).empty()) {
            fail(at, "expected a header \"Name: value\", found \"" + std::string(line) + "\"");
        }
        const std::string_view value = trimmedOfSpacesAndTabs(line.substr(colon + 1));
        if (!value.empty()) {
            headers_.push_back({Text(trimmedOfSpacesAndTabs(name)), Text(value)});
        }
    }

    // --data-urlencode's forms: "content", "=content" and "name=content"
    // encode the content; "name@file" and "@file" read a file and are refused.
    Text urlencodedData(const CommandArgument& at, std::string_view name, std::string_view given) const
    {
        const std::size_t equals = given.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view key = given.substr(0, equals);
            return (key.empty() ? Text() : Text(key) + "=") + percentEncoded(given.substr(equals + 1));
        }
        if (findAtCharacterStart(given, "@") != std::string_view::npos) {
            fail(at, "expected content after " + std::string(name) + ", not a file \"" + std::string(given) +
                         "\", which is not read");
        }
        return percentEncoded(given);
    }

    // -F "name=value" (a file, "name=@file" or "name=<file", is refused);
    // --form-string takes the value as it is.
    void addFormPart(const CommandArgument& at, std::string_view name, std::string_view given, bool filesMayBeNamed)
    {
        const std::size_t equals = given.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            fail(at, "expected a form part \"name=value\" after " + std::string(name));
        }
        const std::string_view partValue = given.substr(equals + 1);
        if (filesMayBeNamed && (partValue.starts_with('@') || partValue.starts_with('<'))) {
            fail(at, "expected a form part \"name=value\" after " + std::string(name) + ", not a file \"" +
                         std::string(partValue) + "\", which is not read");
        }
        formParts_.push_back({Text(given.substr(0, equals)), Text(partValue)});
    }

    Text multipartBody() const
    {
        Text body;
        for (const HeaderLine& part : formParts_) {
            body.append("--").append(formBoundary).append("\r\n");
            body.append("Content-Disposition: form-data; name=\"").append(part.name).append("\"\r\n\r\n");
            body.append(part.value).append("\r\n");
        }
        body.append("--").append(formBoundary).append("--\r\n");
        return body;
    }

    Text joinedData() const
    {
        Text joined;
        for (std::size_t i = 0; i < data_.size(); ++i) {
            joined.append(i == 0 ? "" : "&").append(data_[i]);
        }
        return joined;
    }

    // The target with `query` added to its query, before any fragment.
    static Text withQuery(std::string_view url, std::string_view query)
    {
        const std::size_t hash = url.find('#');
        const std::string_view beforeHash = url.substr(0, hash);
        Text result(beforeHash);
        result.append(beforeHash.find('?') == std::string_view::npos ? "?" : "&").append(query);
        if (hash != std::string_view::npos) {
            result.append(url.substr(hash));
        }
        return result;
    }

    Request builtRequest()
    {
        if (!url_) {
            throw RequestError(arguments_.back().line, "expected a URL");
        }
        if (!data_.empty() && !formParts_.empty()) {
            throw RequestError(arguments_.back().line, "expected either data (-d) or form parts (-F), not both");
        }
        Request request;
        request.target = url_->find("://") == Text::npos ? "http://" + *url_ : *url_;
        request.headers = std::move(headers_);
        for (HeaderLine& implied : impliedHeaders_) {
            if (findHeader(request.headers, implied.name) == nullptr) {
                request.headers.push_back(std::move(implied));
            }
        }
        const bool hasContentType = findHeader(request.headers, "Content-Type") != nullptr;
        if (!formParts_.empty()) {
            request.body = multipartBody();
            if (!hasContentType) {
                request.headers.push_back({"Content-Type", "multipart/form-data; boundary=" + Text(formBoundary)});
            }
        } else if (!data_.empty() && get_) {
            request.target = withQuery(request.target, joinedData());
        } else if (!data_.empty()) {
            request.body = joinedData();
            if (!hasContentType) {
                request.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
            }
        }
        const bool sendsData = !formParts_.empty() || (!data_.empty() && !get_);
        request.method = method_ ? *method_ : sendsData ? "POST" : "GET";
        return request;
    }

    std::vector<CommandArgument> arguments_;
    std::size_t next_ = 0;
    std::optional<Text> url_;
    std::optional<Text> method_;
    std::vector<HeaderLine> headers_;
    std::vector<HeaderLine> impliedHeaders_;
    std::vector<Text> data_;
    std::vector<HeaderLine> formParts_;
    bool get_ = false;
};

}  // namespace

Request readCurlCommand(std::string_view text)
{
    return CurlReader(isCmdCommandLine(text) ? cmdArguments(text) : bashArguments(text)).read();
}

}  // namespace quorrel
