// The window's texts, QStrings, as the core's GB18030 bytes and back: the
// conversion of gb18030/gb18030_text.h on a QString's own code units, with
// no copy between.
#pragma once

#include "gb18030/gb18030_text.h"

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace quorrel {

// `text` as GB18030 bytes, as encodeGb18030 writes its code units.
[[nodiscard]] inline std::string encodeGb18030(const QString& text)
{
    const QStringView units(text);
    return encodeGb18030(std::u16string_view(units.utf16(), static_cast<std::size_t>(units.size())));
}

// `bytes` read as GB18030, as decodeGb18030 reads them, into a QString.
[[nodiscard]] inline QString decodeGb18030ToQString(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    text.truncate(static_cast<qsizetype>(decodeGb18030(bytes, reinterpret_cast<char16_t*>(text.data()))));
    return text;
}

}  // namespace quorrel
