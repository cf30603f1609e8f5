#pragma once
// Remote values arrive as decoded JSON; these read them as the ad records' fields. An integer is
// a number rounded to the nearest integer (halves to the even neighbour), a decimal string, true
// or false (1 or 0) or null (0); anything else, or a result outside the 32-bit range, does not
// convert.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/store/json.h"

namespace sdk {

// The integer, or none with `why` saying what was wrong with the value.
std::optional<std::int32_t> remoteInt32(const engine::OrderedJson& value, std::string& why);

// The value as a short text for messages (long values are cut, lists and objects elided).
std::string remoteValueText(const engine::OrderedJson& value);

}  // namespace sdk
