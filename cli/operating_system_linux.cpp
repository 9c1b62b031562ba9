#include "cli/operating_system.h"

namespace quorrel::cli {

void useBinaryStandardStreams()
{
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
