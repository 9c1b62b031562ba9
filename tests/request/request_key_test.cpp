/*
 * Tests, by tables of inputs and expected outputs, how a request is reduced to a key for pairing.
 * They cover which path segments count as ids, how method, path, host and a GraphQL operation name
 * form the key, and which URLs count as static resources.
 */
#include "request/request_key.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

// By these cases, these count as ids: all digits, hexadecimal of at least eight characters, a full
// UUID, and a run of 16 or more mixing letters and digits. Words, v2, shorter runs and names with
// an extension do not.
TEST(RequestKeyTest, IdSegments)
{
    const struct {
        const char* segment;
        bool id;
    } cases[] = {
        {"", false},
        {"42", true},
        {"0", true},
        {"v2", false},
        {"5f3a9c0e", true},
        {"5f3a9c0", false},
        {"deadbeefcafe", true},
        {"123e4567-e89b-12d3-a456-426614174000", true},
        {"123e4567-e89b", false},
        {"dGhpcy1pcy1hLXQwa2Vu", true},
        {"abcdefghijklmnop", false},
        {"notification-settings", false},
        {"a1b2c3d4e5f6g7h", false},
        {"a1b2c3d4e5f6g7h8", true},
        {"a1b2c3d4e5f6g7h8.png", false},
        {"users", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segment);
        EXPECT_EQ(isIdSegment(c.segment), c.id);
    }
}

// The key is the method, a space, the host lowered with its port when asked for and present, then
// the path with id segments as {id}. Query and fragment are dropped, an empty path becomes "/",
// empty segments and a trailing slash stay, and a non-empty operation follows after a space.
TEST(RequestKeyTest, MethodPathAndOperation)
{
    const struct {
        const char* name;
        const char* method;
        const char* url;
        const char* operation;
        bool host;
        const char* key;
    } cases[] = {
        {"ids-alike", "GET", "https://a.test/users/42/posts/5f3a9c0e1b?page=2", "", false,
         "GET /users/{id}/posts/{id}"},
        {"query-and-fragment-left-out", "GET", "https://a.test/p?x=1#top", "", false, "GET /p"},
        {"no-path", "GET", "https://a.test", "", false, "GET /"},
        {"no-path-with-query", "GET", "https://a.test?x=1", "", false, "GET /"},
        {"target-form", "DELETE", "/items/7/", "", false, "DELETE /items/{id}/"},
        {"empty-segments-kept", "GET", "https://a.test//x", "", false, "GET //x"},
        {"operation", "POST", "https://a.test/graphql", "GetUser", false, "POST /graphql GetUser"},
        {"host-lower-case-with-port", "POST", "https://A.Test:8443/graphql", "GetUser", true,
         "POST a.test:8443/graphql GetUser"},
        {"host-left-out", "GET", "https://A.Test:8443/x", "", false, "GET /x"},
        {"target-has-no-host", "GET", "/x", "", true, "GET /x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(requestKey(c.method, c.url, c.operation, c.host), c.key);
    }
}

// Only a string operationName at the top level of a JSON object counts; null, other types, nested
// keys, batches, forms and empty bodies give an empty name.
TEST(RequestKeyTest, GraphQlOperationName)
{
    const struct {
        const char* name;
        const char* body;
        const char* operation;
    } cases[] = {
        {"named", R"({"query":"query GetUser { user { id } }","operationName":"GetUser"})", "GetUser"},
        {"null", R"({"operationName":null,"query":"{ a }"})", ""},
        {"not-a-string", R"({"operationName":3})", ""},
        {"nested-only", R"({"variables":{"operationName":"X"}})", ""},
        {"batch", R"([{"operationName":"A"}])", ""},
        {"form", "operationName=A", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(graphQlOperationName(c.body), c.operation);
    }
}

// Without a resource type, the path's extension decides, in any case and after query or fragment
// are cut, and a path with no dot such as /js is not static. A given type decides by itself, so an
// xhr for bundle.js is not static while an image with no extension is.
TEST(RequestKeyTest, StaticResources)
{
    const struct {
        const char* url;
        const char* resourceType;
        bool isStatic;
    } cases[] = {
        {"https://a.test/app.js", "", true},          {"https://a.test/APP.JS?v=3", "", true},
        {"https://a.test/font.woff2", "", true},      {"https://a.test/style.css#x", "", true},
        {"https://a.test/api/users.json", "", false}, {"https://a.test/js", "", false},
        {"https://a.test/image?id=3", "image", true}, {"https://a.test/bundle.js", "xhr", false},
        {"https://a.test/", "document", false},       {"https://a.test/video", "media", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url) + " " + c.resourceType);
        EXPECT_EQ(isStaticResource(c.url, c.resourceType), c.isStatic);
    }
}

}  // namespace
}  // namespace quorrel
