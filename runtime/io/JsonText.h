// JSON texts in and out, and the one checked way to read fields of received data. Parsing accepts a
// UTF-8 BOM and keeps 64-bit integers exact; writing never throws (invalid UTF-8 becomes U+FFFD,
// NaN and infinities become null). It is not a schema: a reader says what is missing, the caller
// decides what a missing field means.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/kernel/Value.h"

namespace rt {

// Every text from outside becomes a value here. Deeper nesting than this is refused like a syntax
// error: values recurse once per level when copied or written.
inline constexpr int kMaxJsonDepth = 512;

// nullopt on a syntax error, nesting deeper than kMaxJsonDepth, an empty text or any byte after
// the value (a NUL included); `error` gets nlohmann's message with the byte position, or says why
// and at which byte offset the text stopped. Read with simdjson into the tree nlohmann would build;
// what simdjson refuses is read again by nlohmann for its verdict and message. Time is linear in
// the text's size, however many keys an object has (the last value of a repeated key wins, in the
// place of its first).
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);
// Compact unless indent >= 0.
std::string dumpJson(const Json& value, int indent = -1);

// Empties a tree's containers leaves first, leaving `tree` an empty container of its kind (or as it
// was, when it is no container). A received tree is freed this way: nlohmann's destructor moves
// every value below it through a stack on the heap first. Levels past kMaxJsonDepth are left to
// that destructor, so the walk's recursion stays bounded.
void releaseTree(Json& tree);

// Reads fields of one JSON object. Each accessor gives the field or the fallback and, when the
// field is missing or of the wrong kind, records a message "<context>: field "<key>" ..." that
// error() returns (the first one) so the caller can write one clear debug line.
class JsonReader {
public:
    enum class Numbers { Strict, FromText };  // FromText also reads "101" as 101

    JsonReader(const Json& object, std::string context, Numbers numbers = Numbers::Strict);

    bool has(std::string_view key) const;
    // required fields (a miss is an error)
    int64_t int64(std::string_view key, int64_t fallback = 0);
    double number(std::string_view key, double fallback = 0);
    std::string text(std::string_view key, std::string fallback = {});
    bool flag(std::string_view key, bool fallback = false);
    const Json& object(std::string_view key);  // an empty object on a miss
    const Json& array(std::string_view key);   // an empty array on a miss
    // A member that is an object, or a string holding a JSON object text (nested JSON texts).
    Json nested(std::string_view key);
    // optional fields: a missing or null field gives the fallback with no error; a wrong kind
    // is still an error.
    int64_t optInt64(std::string_view key, int64_t fallback = 0);
    std::string optText(std::string_view key, std::string fallback = {});
    bool optFlag(std::string_view key, bool fallback = false);

    const std::string& context() const { return context_; }
    bool ok() const { return errors_.empty(); }
    std::string error() const { return errors_.empty() ? std::string() : errors_.front(); }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    const Json* find(std::string_view key) const;
    void fail(std::string_view key, std::string_view what);
    std::optional<int64_t> readInt(const Json& j) const;

    const Json& obj_;
    std::string context_;
    Numbers numbers_;
    std::vector<std::string> errors_;
};

}  // namespace rt
