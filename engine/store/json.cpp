#include "engine/store/json.h"

#include <exception>

namespace engine {

bool ParseJson(const std::string& text, Json& out, std::string* error) {
  try {
    out = Json::parse(text);
    return true;
  } catch (const std::exception& ex) {
    if (error) *error = ex.what();
    return false;
  }
}

std::string WriteCompact(const OrderedJson& value) {
  return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace engine
