// What the request readers' tests share: a request written out as one
// text to compare, and the fixtures read from their folder.
#pragma once

#include "request/request.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace quorrel {

// `request` as "METHOD target", a line "name: value" for each header and,
// after an empty line, the body; LF line endings.
inline std::string shownRequest(const Request& request)
{
    std::string shown = request.method + " " + request.target + "\n";
    for (const HeaderLine& header : request.headers) {
        shown += header.name + ": " + header.value + "\n";
    }
    return shown + "\n" + request.body;
}

// The bytes of tests/request/fixtures/`name`.
inline std::string fixture(std::string_view name)
{
    std::ifstream file(std::string(QUORREL_REQUEST_FIXTURES "/") + std::string(name), std::ios::binary);
    EXPECT_TRUE(file) << "no fixture " << name;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Expects `read()` to refuse its text with a RequestError at `line` (0: no
// line) whose message is `message`.
template <typename Read>
void expectRequestError(const Read& read, std::size_t line, std::string_view message)
{
    try {
        (void)read();
        ADD_FAILURE() << "read as a request";
    } catch (const RequestError& error) {
        EXPECT_EQ(error.line(), line);
        EXPECT_EQ(error.what(), message);
    }
}

}  // namespace quorrel
