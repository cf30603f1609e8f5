#pragma once
// What the package's dependency check found. The first value means everything is in place.
#include <optional>
#include <string>
#include <string_view>

namespace nimbra {

enum class DependencyStatus {
  Available = 0,
  Disabled,
  Missing,
  OutOfDate,
  Updating,
  PermissionDenied,
  Invalid,
  Other,
};

// "Available", "OutOfDate", ...
std::string DependencyStatusName(DependencyStatus status);
// The settings spelling: "available", "out_of_date", ...; none for anything else.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text);

}  // namespace nimbra
