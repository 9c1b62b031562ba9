#include "ui/input_request.h"

#include "line_input/line_input.h"
#include "request/curl_command.h"
#include "request/har_file.h"
#include "request/raw_request.h"
#include "ui/input_text.h"

#include <QByteArray>

#include <string_view>

namespace quorrel {

Request readInputRequest(const LineInput& input)
{
    const Text bytes = readInputText(input);
    switch (requestShape(bytes)) {
        case RequestShape::Har: {
            const QByteArray utf8 = input.text().toUtf8();
            return readHarRequest(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), 0);
        }
        case RequestShape::Curl:
            return readCurlCommand(bytes);
        case RequestShape::Raw:
            break;
    }
    return readRawRequest(bytes);
}

}  // namespace quorrel
