#include "cli/operating_system.h"

#include <malloc.h>

namespace quorrel::cli {

void useBinaryStandardStreams()
{
}

void keepFreedMemory()
{
    // Blocks up to 32 MiB (the most glibc takes here) come from the heap and
    // go back to it, not to the system; one heap for both threads.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_ARENA_MAX, 1);
}

// Latin-1 maps every byte to one character and back, so invalid UTF-8 and
// GBK bytes survive the parser unchanged.
QStringList programArguments(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLatin1(argv[i]));
    return arguments;
}

std::string argumentBytes(const QString& argument, Encoding)
{
    return argument.toLatin1().toStdString();
}

std::filesystem::path argumentPath(const std::string& bytes, Encoding)
{
    return bytes;
}

std::FILE* openForReading(const std::filesystem::path& path)
{
    return std::fopen(path.c_str(), "rb");
}

bool writeText(std::FILE* stream, std::string_view bytes, Encoding)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

}  // namespace quorrel::cli
