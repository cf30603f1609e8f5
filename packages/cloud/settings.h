#pragma once
// How the stand-in behaves: read from "nimbra_settings.json" in the data folder, changed by tests
// through the control API. Every key is optional:
//   "dependency_status": "available" (default), "disabled", "missing", "out_of_date", "updating",
//                        "permission_denied", "invalid", "other", or "fails" (the check ends
//                        without a status)
//   "fetch_outcome":     "success" (default), "throttled", "error", "pending", "cancelled"
//   "latency_ms":        delay before each answer, 0..60000 (default 150)
//   "synchronous":       answer on the calling thread at once (default false)
//   "push_token":        the registration token to hand out (default: a fresh random one)
// A file that cannot be parsed is logged and moved aside; a bad value is logged and keeps its
// default.
#include <optional>
#include <string>

#include "packages/cloud/dependency_status.h"

namespace nimbra {

enum class FetchOutcome { Success, Throttled, Error, Pending, Cancelled };

struct Settings {
  static constexpr const char* kFileName = "nimbra_settings.json";

  std::optional<DependencyStatus> dependencyStatus = DependencyStatus::Available;  // none: the check fails
  FetchOutcome fetchOutcome = FetchOutcome::Success;
  int latencyMs = 150;
  bool synchronous = false;
  std::optional<std::string> pushToken;

  // The file in the data folder; a missing file gives the defaults.
  static Settings Load();
};

}  // namespace nimbra
