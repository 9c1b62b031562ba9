#include "cli/operating_system.h"

#include "gb18030/gb18030_text.h"
#include "gb18030/utf8_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <cerrno>

namespace quorrel::cli {
namespace {

bool isHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool isLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// `bytes`, text in `encoding`, as UTF-16 code units.
std::wstring wideTextOf(std::string_view bytes, Charset encoding)
{
    std::wstring text;
    if (encoding == Charset::Gb18030) {
        const std::u16string units = decodeGb18030(bytes);
        text.assign(units.begin(), units.end());
        return text;
    }
    text.reserve(bytes.size());
    for (std::size_t position = 0; position < bytes.size();) {
        const char32_t character = nextUtf8Character(bytes, position);
        if (character >= 0x10000) {
            text += static_cast<wchar_t>(0xD800 + ((character - 0x10000) >> 10));
            text += static_cast<wchar_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
        } else {
            text += static_cast<wchar_t>(character);
        }
    }
    return text;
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
bool writeToConsole(HANDLE console, const std::wstring& text)
{
    constexpr std::size_t pieceSize = 8192;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t size = std::min(pieceSize, text.size() - start);
        if (start + size < text.size() && isHighSurrogate(text[start + size - 1])) {
            --size;
        }
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data() + start, static_cast<DWORD>(size), &written, nullptr)) {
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

void prepareHeapForTwoThreads()
{
}

// Windows keeps the command line as text; each argument is copied as it is.
std::vector<Argument> programArguments(int, const char* const*)
{
    int count = 0;
    wchar_t** const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<Argument> texts(arguments, arguments + std::max(count, 0));
    LocalFree(arguments);
    return texts;
}

std::string argumentText(const Argument& argument, Charset encoding)
{
    const std::u16string_view units(reinterpret_cast<const char16_t*>(argument.data()), argument.size());
    if (encoding == Charset::Gb18030) {
        return encodeGb18030(units);
    }
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t character = units[i];
        if (isHighSurrogate(character) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            character = 0x10000 + ((character - 0xD800) << 10) + (units[++i] - 0xDC00u);
        }
        appendUtf8(text, character);
    }
    return text;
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

bool writeText(std::FILE* stream, std::string_view bytes, Charset encoding)
{
    if (HANDLE console = consoleOf(stream)) {
        return std::fflush(stream) == 0 && writeToConsole(console, wideTextOf(bytes, encoding));
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

}  // namespace quorrel::cli
