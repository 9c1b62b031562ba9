// Qt's own GB18030 converter (ICU's, on Linux), finishing a text the way
// Quorrel's conversion did before it had tables of its own: the reference
// that gb18030/ is checked and measured against. Texts up to 512 MiB only,
// the most Qt's converter takes at once.
#pragma once

#include <QByteArray>
#include <QString>

namespace quorrel::qt_reference {

// Whether Qt has a GB18030 converter here; Qt built without ICU has none.
[[nodiscard]] bool hasGb18030Converter();

// `text` as GB18030 bytes. A lone surrogate, at the end too, is 0x1A; a
// leading U+FEFF is a character.
[[nodiscard]] QByteArray encodeGb18030(QStringView text);

// `bytes` read as GB18030, with U+FFFD for bytes that form no character and
// for a sequence the end cuts off; a leading U+FEFF is a character.
[[nodiscard]] QString decodeGb18030(QByteArrayView bytes);

}  // namespace quorrel::qt_reference
