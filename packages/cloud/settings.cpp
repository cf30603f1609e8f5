/*
 * Builds a Settings value from the settings file, key by key. The two enumerated keys are matched
 * against their known spellings here, and an unknown one is logged and replaced by the default.
 * The other keys go through the file reader's typed calls.
 */
#include "packages/cloud/settings.h"

#include <array>
#include <utility>

#include "engine/core/log.h"
#include "packages/stand_in/settings_file.h"

namespace nimbra {
namespace {

constexpr const char* kTag = "nimbra";

void Unknown(const char* key, const std::string& value, const char* expected) {
  engine::Log::Warning(std::string(kTag) + ": setting \"" + key + "\" is \"" + value + "\"; expected " + expected +
                       "; default kept");
}

std::optional<DependencyStatus> ReadDependencyStatus(const stand_in::SettingsFile& file) {
  const std::string text = file.String("dependency_status", "available");
  // Tested before the parser, because an empty result means two things: from this function it
  // makes the check fail, from ParseDependencyStatus it means an unknown spelling.
  if (text == "fails") return std::nullopt;
  if (auto status = ParseDependencyStatus(text)) return status;
  Unknown("dependency_status", text, "a dependency status name or \"fails\"");
  return DependencyStatus::Available;
}

FetchOutcome ReadFetchOutcome(const stand_in::SettingsFile& file) {
  static constexpr std::array<std::pair<const char*, FetchOutcome>, 5> kOutcomes{{
      {"success", FetchOutcome::Success},
      {"throttled", FetchOutcome::Throttled},
      {"error", FetchOutcome::Error},
      {"pending", FetchOutcome::Pending},
      {"cancelled", FetchOutcome::Cancelled},
  }};
  const std::string text = file.String("fetch_outcome", "success");
  for (const auto& [name, outcome] : kOutcomes)
    if (text == name) return outcome;
  Unknown("fetch_outcome", text, "success, throttled, error, pending or cancelled");
  return FetchOutcome::Success;
}

}  // namespace

Settings Settings::Load() {
  const stand_in::SettingsFile file(kFileName, kTag);
  Settings s;
  s.dependencyStatus = ReadDependencyStatus(file);
  s.fetchOutcome = ReadFetchOutcome(file);
  // The fallbacks come from the fresh Settings, so the defaults for latency and synchronous stay
  // in the struct alone.
  s.latencyMs = file.Int("latency_ms", s.latencyMs, 0, 60000);
  s.synchronous = file.Bool("synchronous", s.synchronous);
  // Empty text leaves pushToken unset, which makes Messaging generate a token.
  if (const std::string token = file.String("push_token", ""); !token.empty()) s.pushToken = token;
  return s;
}

}  // namespace nimbra
