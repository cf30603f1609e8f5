#pragma once
// Ad unit ids are sent to the networks without surrounding white space.
#include <string>

namespace sdk {

inline std::string TrimmedId(const std::string& id) {
  const char* space = " \t\r\n\f\v";
  const auto first = id.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return id.substr(first, id.find_last_not_of(space) - first + 1);
}

}  // namespace sdk
