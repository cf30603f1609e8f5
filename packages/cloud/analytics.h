#pragma once
// Analytics: parameterless events by name. The stand-in appends each one as a JSON line
// {"time": "<UTC, ISO 8601 with milliseconds>", "name": "<event>"} to a file in the data folder.
// Any thread.
#include <string>

namespace nimbra {

class Analytics {
 public:
  static constexpr const char* kFileName = "analytics_events.jsonl";
  static constexpr const char* kEventLogin = "login";

  static void LogEvent(const std::string& name);
};

}  // namespace nimbra
