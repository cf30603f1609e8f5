#pragma once
// JSON for records and remote values. OrderedJson keeps members in insertion order, for records
// whose files must list members in a fixed order.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Never throws. On failure `out` is left as it was and `error` (when given) says what and where.
bool ParseJson(const std::string& text, Json& out, std::string* error = nullptr);

// An integer that fits a signed 32-bit value, as record fields are.
bool IsInt32(const Json& value);

// One line, no spaces. Invalid UTF-8 in a string is written as U+FFFD instead of throwing.
std::string WriteCompact(const OrderedJson& value);

}  // namespace engine
