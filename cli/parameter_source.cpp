#include "cli/parameter_source.h"

#include "cli/operating_system.h"
#include "cli/trouble.h"
#include "core/comparison.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace quorrel::cli {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The most bytes worth reading from a file or standard input: the longest
// parameter string and a line ending to drop.
constexpr std::size_t longestSource = maxParameterStringSize + 2;

// Appends the bytes of `file` to the empty `bytes`, the first `expected` of
// them read straight into it in one call, and stops once it holds more than
// longestSource; false after a read error, with errno set.
bool readAll(std::FILE* file, std::string& bytes, std::size_t expected = 0)
{
    bytes.resize(expected);
    bytes.resize(std::fread(bytes.data(), 1, expected, file));
    char buffer[1 << 16];
    std::size_t count = 0;
    while (bytes.size() <= longestSource && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, count);
    }
    return !std::ferror(file);
}

[[noreturn]] void refuseTooLong(std::string_view side)
{
    throw Trouble("the " + std::string(side) + " is longer than " + std::to_string(maxParameterStringSize) +
                  " bytes, the most that can be compared");
}

void dropFinalLineEnding(std::string& bytes)
{
    if (bytes.ends_with("\r\n")) {
        bytes.resize(bytes.size() - 2);
    } else if (bytes.ends_with('\n')) {
        bytes.pop_back();
    }
}

std::string readSource(const ParameterSource& source, std::string_view side)
{
    std::string bytes;
    if (source.kind == ParameterSource::Kind::StandardInput) {
        if (!readAll(stdin, bytes)) {
            throw Trouble("cannot read the " + std::string(side) + " from standard input: " + std::strerror(errno));
        }
        return bytes;
    }
    std::error_code sizeUnknown;
    const auto size = std::filesystem::file_size(source.path, sizeUnknown);
    if (!sizeUnknown && size > longestSource) {
        refuseTooLong(side);
    }
    const std::unique_ptr<std::FILE, FileCloser> file(openForReading(source.path));
    if (!file || !readAll(file.get(), bytes, sizeUnknown ? 0 : size)) {
        throw Trouble("cannot read the " + std::string(side) + " from '" +
                      argumentText(source.path.native(), Charset::Utf8) + "': " + std::strerror(errno));
    }
    return bytes;
}

}  // namespace

std::string readSourceBytes(const ParameterSource& source, Charset encoding, std::string_view side)
{
    std::string bytes;
    if (source.kind == ParameterSource::Kind::Text) {
        bytes = argumentText(source.text, encoding);
    } else {
        bytes = readSource(source, side);
        dropFinalLineEnding(bytes);
    }
    if (bytes.size() > maxParameterStringSize) {
        refuseTooLong(side);
    }
    return bytes;
}

std::string readParameterString(const ParameterSource& source, Charset encoding, std::string_view side)
{
    std::string bytes = readSourceBytes(source, encoding, side);
    if (const std::size_t nul = bytes.find('\0'); nul != std::string::npos) {
        throw Trouble("the " + std::string(side) + " holds a NUL byte at byte offset " + std::to_string(nul));
    }
    return bytes;
}

}  // namespace quorrel::cli
