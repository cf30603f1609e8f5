/*
 * Converts DependencyStatus values to display names and settings text to values, both by a linear
 * search of one table. A new enumerator needs a row there, or it prints as a number and cannot be
 * set.
 */
#include "packages/cloud/dependency_status.h"

#include <array>
#include <utility>

namespace nimbra {
namespace {

struct Spelling {
  DependencyStatus status;
  const char* name;
  const char* setting;
};

constexpr std::array<Spelling, 8> kSpellings{{
    {DependencyStatus::Available, "Available", "available"},
    {DependencyStatus::Disabled, "Disabled", "disabled"},
    {DependencyStatus::Missing, "Missing", "missing"},
    {DependencyStatus::OutOfDate, "OutOfDate", "out_of_date"},
    {DependencyStatus::Updating, "Updating", "updating"},
    {DependencyStatus::PermissionDenied, "PermissionDenied", "permission_denied"},
    {DependencyStatus::Invalid, "Invalid", "invalid"},
    {DependencyStatus::Other, "Other", "other"},
}};

}  // namespace

std::string DependencyStatusName(DependencyStatus status) {
  for (const Spelling& s : kSpellings)
    if (s.status == status) return s.name;
  // A value outside the table still gives readable text: a cast 42 becomes "Unknown(42)".
  return "Unknown(" + std::to_string(static_cast<int>(status)) + ")";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text) {
  for (const Spelling& s : kSpellings)
    if (text == s.setting) return s.status;
  // Matching is exact and case-sensitive, so "Available" finds nothing here.
  return std::nullopt;
}

}  // namespace nimbra
