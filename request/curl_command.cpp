/*
 * Turns a copied curl command into a Request. readCurlCommand splits the text in cmd or bash
 * fashion, then CurlReader walks the arguments once. Each option is looked up by long or short
 * name in the options table: a refused option stops reading with an error giving its reason, and
 * the others store their values in the reader's fields. builtRequest then checks that those fields
 * fit together and assembles the target, headers, body and method. Option order matters only where
 * a later value replaces an earlier one or pieces are joined.
 */
#include "request/curl_command.h"

#include "core/request_texts.h"
#include "gb18030/utf8_text.h"
#include "request/base64.h"
#include "request/command_arguments.h"
#include "request/header_text.h"
#include "request/sent_body.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace quorrel {
namespace {

// What an option does to the request.
enum class Effect {
    None,     // changes nothing that is sent
    Refused,  // changes what is sent in a way the command's text does not say
    Url,
    Method,
    Head,
    Header,
    Cookie,
    Data,
    // Unlike Data, a leading "@" is part of the data rather than a file name.
    DataRaw,
    DataUrlencode,
    Json,
    Get,
    // Adds a piece to the URL's query, percent-encoded unless the value starts with "+".
    UrlQuery,
    RequestTarget,
    UserAgent,
    Referer,
    User,
    Bearer,
    Range,
    Form,
    FormString,
};

// A shortName of 0 means the option has no short form. With takesValue, the value is the rest of a
// short-option group or else the next argument.
struct Option {
    std::string_view longName;
    char shortName;
    Effect effect;
    bool takesValue;
    // For Effect::Refused, why the request cannot be known: the end of the
    // sentence "found -T, which …".
    std::string_view refusal = {};
};

// The options read here, which take a value as curl's documentation says.
// Those of Effect::None change what curl prints, writes or traces, how it
// connects (TLS, proxies, resolving, the HTTP version), how long it waits,
// retries or follows redirects, not the request it sends.
constexpr std::array options = {
    Option{"url", 0, Effect::Url, true},
    Option{"request", 'X', Effect::Method, true},
    Option{"head", 'I', Effect::Head, false},
    Option{"header", 'H', Effect::Header, true},
    Option{"cookie", 'b', Effect::Cookie, true},
    Option{"data", 'd', Effect::Data, true},
    Option{"data-ascii", 0, Effect::Data, true},
    Option{"data-binary", 0, Effect::Data, true},
    Option{"data-raw", 0, Effect::DataRaw, true},
    Option{"data-urlencode", 0, Effect::DataUrlencode, true},
    Option{"json", 0, Effect::Json, true},
    Option{"get", 'G', Effect::Get, false},
    Option{"url-query", 0, Effect::UrlQuery, true},
    Option{"request-target", 0, Effect::RequestTarget, true},
    Option{"user-agent", 'A', Effect::UserAgent, true},
    Option{"referer", 'e', Effect::Referer, true},
    Option{"user", 'u', Effect::User, true},
    Option{"oauth2-bearer", 0, Effect::Bearer, true},
    Option{"range", 'r', Effect::Range, true},
    Option{"form", 'F', Effect::Form, true},
    Option{"form-string", 0, Effect::FormString, true},

    Option{"upload-file", 'T', Effect::Refused, true, "sends a file that is not read"},
    Option{"config", 'K', Effect::Refused, true, "reads options from a file that is not read"},
    Option{"next", ':', Effect::Refused, false, "starts a second request"},
    Option{"netrc", 'n', Effect::Refused, false, "takes a login from a .netrc file, which is not read"},
    Option{"netrc-optional", 0, Effect::Refused, false, "may take a login from a .netrc file, which is not read"},
    Option{"netrc-file", 0, Effect::Refused, true, "takes a login from a file that is not read"},
    Option{"digest", 0, Effect::Refused, false, "answers the server's challenge, which is not known"},
    Option{"ntlm", 0, Effect::Refused, false, "answers the server's challenge, which is not known"},
    Option{"negotiate", 0, Effect::Refused, false, "answers the server's challenge, which is not known"},
    Option{"anyauth", 0, Effect::Refused, false, "answers the server's challenge, which is not known"},
    Option{"aws-sigv4", 0, Effect::Refused, true, "signs the request with the time it is sent"},

    // --compressed adds nothing: the Accept-Encoding it sends depends on the
    // decoders curl was built with. --basic is what -u sends anyway.
    Option{"compressed", 0, Effect::None, false},
    Option{"basic", 0, Effect::None, false},
    Option{"raw", 0, Effect::None, false},
    Option{"junk-session-cookies", 'j', Effect::None, false},
    Option{"cookie-jar", 'c', Effect::None, true},
    // Output, verbosity and tracing.
    Option{"output", 'o', Effect::None, true},
    Option{"output-dir", 0, Effect::None, true},
    Option{"create-dirs", 0, Effect::None, false},
    Option{"remote-name", 'O', Effect::None, false},
    Option{"remote-name-all", 0, Effect::None, false},
    Option{"remote-header-name", 'J', Effect::None, false},
    Option{"remote-time", 'R', Effect::None, false},
    Option{"dump-header", 'D', Effect::None, true},
    Option{"write-out", 'w', Effect::None, true},
    Option{"stderr", 0, Effect::None, true},
    Option{"silent", 's', Effect::None, false},
    Option{"show-error", 'S', Effect::None, false},
    Option{"verbose", 'v', Effect::None, false},
    Option{"include", 'i', Effect::None, false},
    Option{"no-progress-meter", 0, Effect::None, false},
    Option{"progress-bar", '#', Effect::None, false},
    Option{"no-buffer", 'N', Effect::None, false},
    Option{"trace", 0, Effect::None, true},
    Option{"trace-ascii", 0, Effect::None, true},
    Option{"trace-time", 0, Effect::None, false},
    Option{"trace-ids", 0, Effect::None, false},
    Option{"libcurl", 0, Effect::None, true},
    Option{"fail", 'f', Effect::None, false},
    Option{"fail-with-body", 0, Effect::None, false},
    Option{"fail-early", 0, Effect::None, false},
    Option{"globoff", 'g', Effect::None, false},
    Option{"max-filesize", 0, Effect::None, true},
    Option{"ignore-content-length", 0, Effect::None, false},
    Option{"suppress-connect-headers", 0, Effect::None, false},
    // TLS and certificates.
    Option{"insecure", 'k', Effect::None, false},
    Option{"cert", 'E', Effect::None, true},
    Option{"cert-type", 0, Effect::None, true},
    Option{"cert-status", 0, Effect::None, false},
    Option{"key", 0, Effect::None, true},
    Option{"key-type", 0, Effect::None, true},
    Option{"pass", 0, Effect::None, true},
    Option{"cacert", 0, Effect::None, true},
    Option{"capath", 0, Effect::None, true},
    Option{"ca-native", 0, Effect::None, false},
    Option{"crlfile", 0, Effect::None, true},
    Option{"pinnedpubkey", 0, Effect::None, true},
    Option{"ciphers", 0, Effect::None, true},
    Option{"tls13-ciphers", 0, Effect::None, true},
    Option{"curves", 0, Effect::None, true},
    Option{"tls-max", 0, Effect::None, true},
    Option{"tlsv1", '1', Effect::None, false},
    Option{"tlsv1.0", 0, Effect::None, false},
    Option{"tlsv1.1", 0, Effect::None, false},
    Option{"tlsv1.2", 0, Effect::None, false},
    Option{"tlsv1.3", 0, Effect::None, false},
    Option{"ssl-no-revoke", 0, Effect::None, false},
    Option{"ssl-revoke-best-effort", 0, Effect::None, false},
    Option{"false-start", 0, Effect::None, false},
    Option{"no-alpn", 0, Effect::None, false},
    Option{"no-npn", 0, Effect::None, false},
    Option{"no-sessionid", 0, Effect::None, false},
    // Proxies.
    Option{"proxy", 'x', Effect::None, true},
    Option{"proxy-user", 'U', Effect::None, true},
    Option{"proxy-header", 0, Effect::None, true},
    Option{"proxy-basic", 0, Effect::None, false},
    Option{"proxy-digest", 0, Effect::None, false},
    Option{"proxy-ntlm", 0, Effect::None, false},
    Option{"proxy-negotiate", 0, Effect::None, false},
    Option{"proxy-anyauth", 0, Effect::None, false},
    Option{"proxy-insecure", 0, Effect::None, false},
    Option{"proxy-cacert", 0, Effect::None, true},
    Option{"proxy-capath", 0, Effect::None, true},
    Option{"proxy-cert", 0, Effect::None, true},
    Option{"proxy-key", 0, Effect::None, true},
    Option{"proxy1.0", 0, Effect::None, true},
    Option{"proxytunnel", 'p', Effect::None, false},
    Option{"preproxy", 0, Effect::None, true},
    Option{"socks4", 0, Effect::None, true},
    Option{"socks4a", 0, Effect::None, true},
    Option{"socks5", 0, Effect::None, true},
    Option{"socks5-hostname", 0, Effect::None, true},
    Option{"noproxy", 0, Effect::None, true},
    // Connecting and resolving.
    Option{"resolve", 0, Effect::None, true},
    Option{"connect-to", 0, Effect::None, true},
    Option{"ipv4", '4', Effect::None, false},
    Option{"ipv6", '6', Effect::None, false},
    Option{"dns-servers", 0, Effect::None, true},
    Option{"doh-url", 0, Effect::None, true},
    Option{"interface", 0, Effect::None, true},
    Option{"local-port", 0, Effect::None, true},
    Option{"unix-socket", 0, Effect::None, true},
    Option{"abstract-unix-socket", 0, Effect::None, true},
    Option{"tcp-nodelay", 0, Effect::None, false},
    Option{"tcp-fastopen", 0, Effect::None, false},
    Option{"no-keepalive", 0, Effect::None, false},
    Option{"keepalive-time", 0, Effect::None, true},
    Option{"path-as-is", 0, Effect::None, false},
    // The HTTP version.
    Option{"http1.0", '0', Effect::None, false},
    Option{"http1.1", 0, Effect::None, false},
    Option{"http2", 0, Effect::None, false},
    Option{"http2-prior-knowledge", 0, Effect::None, false},
    Option{"http3", 0, Effect::None, false},
    Option{"http3-only", 0, Effect::None, false},
    // Timeouts, retries, redirects and rate limits.
    Option{"max-time", 'm', Effect::None, true},
    Option{"connect-timeout", 0, Effect::None, true},
    Option{"expect100-timeout", 0, Effect::None, true},
    Option{"speed-time", 'y', Effect::None, true},
    Option{"speed-limit", 'Y', Effect::None, true},
    Option{"retry", 0, Effect::None, true},
    Option{"retry-delay", 0, Effect::None, true},
    Option{"retry-max-time", 0, Effect::None, true},
    Option{"retry-all-errors", 0, Effect::None, false},
    Option{"retry-connrefused", 0, Effect::None, false},
    Option{"location", 'L', Effect::None, false},
    Option{"location-trusted", 0, Effect::None, false},
    Option{"max-redirs", 0, Effect::None, true},
    Option{"post301", 0, Effect::None, false},
    Option{"post302", 0, Effect::None, false},
    Option{"post303", 0, Effect::None, false},
    Option{"limit-rate", 0, Effect::None, true},
    Option{"rate", 0, Effect::None, true},
};

const Option* longOption(std::string_view name)
{
    // Names must match exactly. Abbreviations and the "--name=value" form are not found, so
    // "--url=x" fails as an unknown option.
    const auto found = std::ranges::find(options, name, &Option::longName);
    return found == options.end() ? nullptr : &*found;
}

const Option* shortOption(char name)
{
    const auto found = std::ranges::find(options, name, &Option::shortName);
    // The name == 0 test stops the rows without a short form from matching.
    return name == 0 || found == options.end() ? nullptr : &*found;
}

// The boundary of the multipart body that -F parts make.
constexpr std::string_view formBoundary = "----QuorrelFormBoundary7MA4YWxkTrZu0gW";

// `text` percent-encoded as curl encodes --data-urlencode content: every
// byte but ALPHA DIGIT - . _ ~ as %XX.
Text curlEncoded(std::string_view text)
{
    // For example, "a b&c" becomes "a%20b%26c".
    return percentEncoded(text, "-._~", false);
}

// One piece of data as curl joins them: a --json piece follows the piece
// before it directly, any other after a "&".
struct DataPiece {
    Text bytes;
    // When set, joinedData adds this piece without a preceding "&".
    bool json;
};

// `url` with "http://" before it when it names no scheme.
Text withScheme(std::string_view url)
{
    return url.find("://") == std::string_view::npos ? "http://" + Text(url) : Text(url);
}

// `url` with `query` added to its query, before any fragment.
Text withQuery(std::string_view url, std::string_view query)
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

// What --request-target sends in place of the URL's path and query: after
// the URL's scheme and host when it starts with "/", else as it is ("*").
Text withRequestTarget(std::string_view url, std::string_view target)
{
    if (!target.starts_with('/')) {
        return Text(target);
    }
    const std::size_t hostStart = url.find("://") + 3;
    return Text(url.substr(0, url.find_first_of("/?#", hostStart))) + Text(target);
}

// The bytes of `request`'s body as curl sends it: in UTF-8 unless its
// Content-Type names a GB charset.
Text sentBody(const Request& request)
{
    // The body is kept in the core's bytes; unless the declared charset is GB18030, it is
    // converted to UTF-8 to get what curl sends.
    return declaredCharset(request.headers) == Charset::Gb18030 ? request.body : utf8FromGb18030(request.body);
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
        // Each readArgument call consumes one argument, or two when an option's value is the next
        // argument.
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
        // A bare "--" looks up an empty name, finds no option, and fails as an unknown option.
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
                // An option that takes a value ends the group: "-sXPOST" applies -s, then gives
                // "POST" to -X.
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
        fail(at, "expected an option that is read here, found \"" + std::string(name) + "\"");
    }

    // Applies `option`, given as `name` in argument `at`; its value is
    // `attached` when that is not empty ("-XPOST"), else the next argument.
    void apply(const Option& option, const CommandArgument& at, std::string_view name, std::string_view attached)
    {
        // Refused options fail at once, before any value is consumed.
        if (option.effect == Effect::Refused) {
            fail(at, "expected an option that is read here, found \"" + std::string(name) + "\", which " +
                         std::string(option.refusal));
        }
        const CommandArgument* where = &at;
        std::string_view given = attached;
        // An attached value cannot be empty, so "-X" followed by a separate "" argument is how an
        // empty value arrives.
        if (option.takesValue && attached.empty()) {
            if (next_ == arguments_.size()) {
                fail(at, "expected a value after " + std::string(name));
            }
            where = &arguments_[next_++];
            given = where->text;
        }
        switch (option.effect) {
            case Effect::None:
            case Effect::Refused:
                break;
            case Effect::Url:
                // The URL error refers to the value's line, not the line of "--url".
                setUrl({Text(given), where->line});
                break;
            case Effect::Method:
                // Only the last -X counts.
                method_ = given;
                break;
            case Effect::Head:
                head_ = true;
                break;
            case Effect::Header:
                addHeader(*where, given);
                break;
            case Effect::Cookie:
                // A value without "=" is taken to be a cookie file and is refused. Each -b adds
                // its own Cookie header.
                if (given.find('=') == std::string_view::npos) {
                    fail(*where, "expected cookies \"name=value\" after " + std::string(name) +
                                     ", not a cookie file, which is not read");
                }
                headers_.push_back({"Cookie", Text(trimmedOfSpacesAndTabs(given))});
                break;
            case Effect::Data:
            case Effect::Json:
                // Here a leading "@" would name a file, which is refused; --data-raw has no such
                // check.
                if (given.starts_with('@')) {
                    fail(*where, "expected data after " + std::string(name) + ", not a file \"" + std::string(given) +
                                     "\", which is not read");
                }
                data_.push_back({Text(given), option.effect == Effect::Json});
                // Once any --json appears, the JSON headers are added, whatever data pieces
                // follow.
                json_ = json_ || option.effect == Effect::Json;
                break;
            case Effect::DataRaw:
                data_.push_back({Text(given), false});
                break;
            case Effect::DataUrlencode:
                data_.push_back({urlencodedData(*where, name, given), false});
                break;
            case Effect::Get:
                get_ = true;
                break;
            case Effect::UrlQuery:
                // "+a b" is added as "a b", while "a b" is encoded the same way as for
                // --data-urlencode.
                queryPieces_.push_back(given.starts_with('+') ? Text(given.substr(1))
                                                              : urlencodedData(*where, name, given));
                break;
            case Effect::RequestTarget:
                requestTarget_ = given;
                break;
            case Effect::UserAgent:
                setImpliedHeader("User-Agent", given);
                break;
            case Effect::Referer:
                setImpliedHeader("Referer", given.substr(0, findAtCharacterStart(given, ";auto")));
                break;
            case Effect::User:
                if (given.find(':') == std::string_view::npos) {
                    fail(*where, "expected \"user:password\" after " + std::string(name) +
                                     ", not a user alone, whose password curl would ask for");
                }
                // The credentials are encoded from their UTF-8 bytes: "a:b" gives "Basic YTpi".
                setImpliedHeader("Authorization", "Basic " + base64Encoded(utf8FromGb18030(given)));
                break;
            case Effect::Bearer:
                setImpliedHeader("Authorization", "Bearer " + Text(given));
                break;
            case Effect::Range:
                setImpliedHeader("Range", "bytes=" + rangeOf(given));
                break;
            case Effect::Form:
            case Effect::FormString:
                addFormPart(*where, name, given, option.effect == Effect::Form);
                break;
        }
    }

    void setUrl(const CommandArgument& argument)
    {
        // The URL can come from a plain argument or from --url, and a second one of either kind
        // fails.
        if (url_) {
            fail(argument, "expected one URL, found a second, \"" + argument.text + "\"");
        }
        url_ = argument.text;
    }

    // -H "Name: value"; "Name;" is the header with an empty value, and
    // "Name:" with nothing after it sends nothing, not even the header curl
    // would add itself, as curl does.
    void addHeader(const CommandArgument& at, std::string_view line)
    {
        // The colon search skips a leading ":", so ":path: /x" gives the name ":path".
        const std::size_t colon = line.find(':', line.starts_with(':') ? 1 : 0);
        // "Name;" sends the header with an empty value. A lone ";" has no name and fails below.
        if (colon == std::string_view::npos && line.ends_with(';') && line.size() > 1) {
            headers_.push_back({Text(trimmedOfSpacesAndTabs(line.substr(0, line.size() - 1))), Text()});
            return;
        }
        const std::string_view name = colon == std::string_view::npos ? std::string_view() : line.substr(0, colon);
        // A line with neither a colon nor a trailing ";" also ends up here with an empty name.
        if (trimmedOfSpacesAndTabs(name).empty()) {
            fail(at, "expected a header \"Name: value\", found \"" + std::string(line) + "\"");
        }
        const std::string_view value = trimmedOfSpacesAndTabs(line.substr(colon + 1));
        if (value.empty()) {
            // "Name:" is recorded as a removal, and addUnlessGiven then skips any header of that
            // name that the reader would add.
            removedHeaders_.emplace_back(trimmedOfSpacesAndTabs(name));
        } else {
            headers_.push_back({Text(trimmedOfSpacesAndTabs(name)), Text(value)});
        }
    }

    // A header that an option sends unless -H gives it; the option's last
    // use counts, and an empty value sends none ("-A ''").
    void setImpliedHeader(std::string_view name, std::string_view value)
    {
        // Names match regardless of ASCII case. "-A x -A ''" first sets and then clears the
        // User-Agent, so none is sent.
        std::erase_if(impliedHeaders_,
                      [&](const HeaderLine& header) { return equalIgnoringAsciiCase(header.name, name); });
        if (!value.empty()) {
            impliedHeaders_.push_back({Text(name), Text(value)});
        }
    }

    // -r's range as curl sends it: a number alone gets the "-" curl adds.
    static Text rangeOf(std::string_view given)
    {
        // A bare number becomes an open range, so "100" sends "bytes=100-". A value that already
        // has "-", or does not start with a digit, is kept as it is.
        if (!given.empty() && given[0] >= '0' && given[0] <= '9' && given.find('-') == std::string_view::npos) {
            return Text(given.substr(0, given.find_first_not_of("0123456789"))) + "-";
        }
        return Text(given);
    }

    // --data-urlencode's forms: "content", "=content" and "name=content"
    // encode the content; "name@file" and "@file" read a file and are refused.
    Text urlencodedData(const CommandArgument& at, std::string_view name, std::string_view given) const
    {
        // The first "=" splits the value: "a=b=c" gives "a=b%3Dc", and "=x y" gives "x%20y".
        const std::size_t equals = given.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view key = given.substr(0, equals);
            return (key.empty() ? Text() : Text(key) + "=") + curlEncoded(given.substr(equals + 1));
        }
        // With no "=", an "@" means a file, which is refused. An "@" after the "=" is just
        // content.
        if (findAtCharacterStart(given, "@") != std::string_view::npos) {
            fail(at, "expected content after " + std::string(name) + ", not a file \"" + std::string(given) +
                         "\", which is not read");
        }
        return curlEncoded(given);
    }

    // -F "name=value" (a file, "name=@file" or "name=<file", is refused);
    // --form-string takes the value as it is.
    void addFormPart(const CommandArgument& at, std::string_view name, std::string_view given, bool filesMayBeNamed)
    {
        const std::size_t equals = given.find('=');
        // A missing name, as in "=v", fails like a missing "=".
        if (equals == std::string_view::npos || equals == 0) {
            fail(at, "expected a form part \"name=value\" after " + std::string(name));
        }
        const std::string_view partValue = given.substr(equals + 1);
        // Only -F reads "@" and "<" as files; --form-string keeps them as text.
        if (filesMayBeNamed && (partValue.starts_with('@') || partValue.starts_with('<'))) {
            fail(at, "expected a form part \"name=value\" after " + std::string(name) + ", not a file \"" +
                         std::string(partValue) + "\", which is not read");
        }
        // Form parts are stored as name/value pairs and written in the order given.
        formParts_.push_back({Text(given.substr(0, equals)), Text(partValue)});
    }

    Text multipartBody() const
    {
        // Each part is a boundary line, a Content-Disposition naming the part, a blank line and
        // the value; a closing boundary ends the body.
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
            // "-d a=1 -d b=2" gives "a=1&b=2", while "--json '{\"a\":' --json '1}'" gives {"a":1}.
            joined.append(i == 0 || data_[i].json ? "" : "&").append(data_[i].bytes);
        }
        return joined;
    }

    // What -G's data and --url-query add to the URL's query, joined with "&".
    Text addedQuery() const
    {
        // With -G, the data moves into the query; data_ keeps it, but builtRequest sends no body.
        Text query = get_ ? joinedData() : Text();
        for (const Text& piece : queryPieces_) {
            query.append(query.empty() ? "" : "&").append(piece);
        }
        return query;
    }

    bool removed(std::string_view name) const
    {
        return std::ranges::any_of(removedHeaders_,
                                   [&](const Text& header) { return equalIgnoringAsciiCase(header, name); });
    }

    // Adds `header` to `request` unless -H gives or removes it.
    void addUnlessGiven(Request& request, HeaderLine header) const
    {
        // A header already in the request wins. Because --json's Content-Type is added before the
        // form-urlencoded one, JSON data is sent as application/json.
        if (findHeader(request.headers, header.name) == nullptr && !removed(header.name)) {
            request.headers.push_back(std::move(header));
        }
    }

    // A form's Content-Type: curl adds its boundary to one that -H gives,
    // whatever it says, so that the parts are found.
    void setFormContentType(Request& request) const
    {
        const auto given = std::ranges::find_if(request.headers, [](const HeaderLine& header) {
            return equalIgnoringAsciiCase(header.name, "Content-Type");
        });
        // After "-H 'Content-Type:'", no Content-Type is found here and the removal blocks adding
        // one, so the form is sent without a Content-Type.
        if (given == request.headers.end()) {
            addUnlessGiven(request, {"Content-Type", "multipart/form-data; boundary=" + Text(formBoundary)});
        } else {
            given->value.append("; boundary=").append(formBoundary);
        }
    }

    Request builtRequest()
    {
        // Errors about the command as a whole are reported at the line of its last argument.
        const std::size_t lastLine = arguments_.back().line;
        if (!url_) {
            throw RequestError(lastLine, "expected a URL");
        }
        if (!data_.empty() && !formParts_.empty()) {
            throw RequestError(lastLine, "expected either data (-d) or form parts (-F), not both");
        }
        // -G data does not count as a body, but form parts always do.
        const bool sendsBody = !formParts_.empty() || (!data_.empty() && !get_);
        if (sendsBody && head_) {
            throw RequestError(lastLine, "expected either -I or a body, not both, which curl refuses");
        }
        // Only a range set with -r is checked here; a Range given with -H is not.
        if (sendsBody && findHeader(impliedHeaders_, "Range") != nullptr) {
            throw RequestError(lastLine,
                               "expected a range (-r) without a body, not with one, where curl sends a "
                               "Content-Range that is not read");
        }
        Request request;
        // The order matters: the scheme is added first, then the query pieces, then
        // --request-target, which replaces the path and query, including any pieces just added.
        request.target = withScheme(*url_);
        const Text query = addedQuery();
        if (!query.empty()) {
            request.target = withQuery(request.target, query);
        }
        if (requestTarget_) {
            request.target = withRequestTarget(request.target, *requestTarget_);
        }
        // The -H headers come first and in their given order; each header added below is appended
        // after them.
        request.headers = std::move(headers_);
        for (HeaderLine& implied : impliedHeaders_) {
            addUnlessGiven(request, std::move(implied));
        }
        if (json_) {
            addUnlessGiven(request, {"Content-Type", "application/json"});
            addUnlessGiven(request, {"Accept", "application/json"});
        }
        if (!formParts_.empty()) {
            request.body = multipartBody();
            setFormContentType(request);
        } else if (sendsBody) {
            // Data is joined only when sendsBody is set, so -G data never becomes the body.
            request.body = joinedData();
            addUnlessGiven(request, {"Content-Type", "application/x-www-form-urlencoded"});
        }
        if (sendsBody) {
            Text sent = sentBody(request);
            // The length counts the bytes as sent, which can differ from request.body's length
            // when the body is converted to UTF-8.
            addUnlessGiven(request, {"Content-Length", std::to_string(sent.size())});
            // When the sent bytes contain a NUL, the body is replaced by those bytes and flagged
            // with binaryBody.
            if (sent.find('\0') != Text::npos) {
                request.body = std::move(sent);
                request.binaryBody = true;
            }
        }
        // -X wins even with a body, so "-X GET -d x" still sends the body. Otherwise -I gives
        // HEAD, a body gives POST, and anything else is GET.
        request.method = method_ ? *method_ : head_ ? "HEAD" : sendsBody ? "POST" : "GET";
        return request;
    }

    std::vector<CommandArgument> arguments_;
    // The index of the next unread argument; read() starts it at 1 to skip "curl".
    std::size_t next_ = 0;
    std::optional<Text> url_;
    std::optional<Text> method_;
    std::optional<Text> requestTarget_;
    std::vector<HeaderLine> headers_;
    // Names from -H "Name:", whose headers the reader then does not add.
    std::vector<Text> removedHeaders_;
    // Holds at most one header per name, ignoring case, because setImpliedHeader erases before it
    // adds.
    std::vector<HeaderLine> impliedHeaders_;
    std::vector<DataPiece> data_;
    std::vector<Text> queryPieces_;
    std::vector<HeaderLine> formParts_;
    bool get_ = false;
    bool head_ = false;
    bool json_ = false;
};

}  // namespace

Request readCurlCommand(std::string_view text)
{
    // Any caret that ends a line or the text, or comes before a quote, selects cmd splitting;
    // otherwise the text is split as bash would split it.
    return CurlReader(isCmdCommandLine(text) ? cmdArguments(text) : bashArguments(text)).read();
}

}  // namespace quorrel
