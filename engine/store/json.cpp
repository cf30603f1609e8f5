#include "engine/store/json.h"

#include <cstdint>
#include <exception>
#include <limits>

namespace engine {

bool ParseJson(const std::string& text, Json& out, std::string* error) {
  try {
    // Parsing finishes before the assignment starts, so a throw leaves `out` untouched.
    out = Json::parse(text);
    return true;
  } catch (const std::exception& ex) {
    if (error) *error = ex.what();
    return false;
  }
}

std::string WriteCompact(const OrderedJson& value) { return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

bool IsInt32(const Json& value) {
  if (!value.is_number_integer()) return false;
  // Compared as unsigned: read as int64, 18446744073709551615 would become -1 and pass.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
  const auto i = value.get<std::int64_t>();
  return i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace engine
