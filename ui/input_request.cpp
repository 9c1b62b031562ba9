/*
 * Feeds an input's text to the request reader and words the warning-box messages, with or without
 * a line.
 */
#include "ui/input_request.h"

#include "line_input/line_input.h"
#include "request/read_request.h"

#include <QByteArray>

#include <string_view>

namespace quorrel {

Request readInputRequest(const LineInput& input)
{
    const QByteArray utf8 = input.text().toUtf8();
    return readRequest(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), Charset::Utf8, 0);
}

QString messageAt(const QString& name, std::size_t line, const QString& message)
{
    // A line of 0 leaves out the "（第 N 行）" part, keeping only the name.
    const QString where = line == 0 ? name : QStringLiteral("%1（第 %2 行）").arg(name).arg(line);
    return where + QStringLiteral("：") + message;
}

}  // namespace quorrel
