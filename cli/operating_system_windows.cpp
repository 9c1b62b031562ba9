#include "cli/operating_system.h"

#include "ui/qt_gb18030.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cerrno>

namespace quorrel::cli {
namespace {

// The characters of `bytes` in `encoding`.
QString textOf(std::string_view bytes, Encoding encoding)
{
    if (encoding == Encoding::Gbk)
        return decodeGb18030ToQString(bytes);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The console that `stream` writes to, or null when it goes to a file or a
// pipe.
HANDLE consoleOf(std::FILE* stream)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// Narrow text shows garbled in a console whatever its code page; wide text
// shows as it is. Written a piece at a time, never between the two halves of
// a surrogate pair.
bool writeToConsole(HANDLE console, const QString& text)
{
    constexpr qsizetype pieceSize = 8192;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype size = std::min(pieceSize, text.size() - start);
        if (start + size < text.size() && text[start + size - 1].isHighSurrogate())
            --size;
        DWORD written = 0;
        if (!WriteConsoleW(console, text.utf16() + start, static_cast<DWORD>(size), &written, nullptr)) {
            errno = EIO;
            return false;
        }
        start += size;
    }
    return true;
}

}  // namespace

void useBinaryStandardStreams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

void prepareHeap()
{
}

// Windows keeps the command line as text. Each argument is copied as it is:
// QString::fromWCharArray(), like QCoreApplication::arguments(), would take a
// leading U+FEFF for a byte order mark and drop it.
QStringList programArguments(int, const char* const*)
{
    int count = 0;
    wchar_t** const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(
            QString(reinterpret_cast<const QChar*>(arguments[i]), static_cast<qsizetype>(wcslen(arguments[i]))));
    LocalFree(arguments);
    return texts;
}

std::string argumentBytes(const QString& argument, Encoding encoding)
{
    return encoding == Encoding::Gbk ? encodeGb18030(argument) : argument.toStdString();
}

std::filesystem::path argumentPath(const std::string& bytes, Encoding encoding)
{
    return textOf(bytes, encoding).toStdWString();
}

// Windows opens a folder as it would a file it may not read; it is told
// as Linux tells it.
std::FILE* openForReading(const std::filesystem::path& path)
{
    std::error_code unknown;
    if (std::filesystem::is_directory(path, unknown)) {
        errno = EISDIR;
        return nullptr;
    }
    return _wfopen(path.c_str(), L"rb");
}

bool writeText(std::FILE* stream, std::string_view bytes, Encoding encoding)
{
    if (HANDLE console = consoleOf(stream))
        return std::fflush(stream) == 0 && writeToConsole(console, textOf(bytes, encoding));
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

}  // namespace quorrel::cli
