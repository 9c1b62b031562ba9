// The two charsets that texts and escaped bytes are read and written in.
#pragma once

namespace quorrel {

// UTF-8, or GB18030, the superset of GBK that the core's bytes are in.
enum class Charset { Utf8, Gb18030 };

}  // namespace quorrel
