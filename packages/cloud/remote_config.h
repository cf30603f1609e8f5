#pragma once
// Remote configuration: fetch, activate, read values. The stand-in's server is a JSON object of
// key -> value in "remote_config.json": the one in the stand-ins' folder (the data folder unless
// --stand-ins names another) when present, else the one shipped in the assets. A string value is served as it is; any other value
// as its compact JSON text (so a structured value such as a region table can be written out readably).
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "packages/cloud/future.h"

namespace nimbra {

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error, Other };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  std::chrono::system_clock::time_point fetchTime;         // of the last successful fetch
  std::chrono::system_clock::time_point throttledEndTime;  // when throttled
};

class ConfigValue {
 public:
  ConfigValue(std::string key, std::optional<std::string> text) : key_(std::move(key)), text_(std::move(text)) {}

  bool HasValue() const { return text_.has_value(); }
  // "" when the key has no value.
  std::string StringValue() const { return text_.value_or(""); }
  // The text read as a decimal 64-bit integer (white space around it allowed); 0 when the key
  // has no value. Throws std::invalid_argument when the text is not such an integer.
  std::int64_t LongValue() const;

 private:
  std::string key_;
  std::optional<std::string> text_;
};

class RemoteConfig {
 public:
  static constexpr const char* kFileName = "remote_config.json";
  static constexpr const char* kDefaultsResource = "remote_config";

  // Completes on the package's thread as the settings' fetch outcome says: success (the values
  // are fetched; a successful fetch younger than cacheExpiration is reused), or faulted when
  // throttled or failed, completed with a pending status, or cancelled.
  static Future<void> FetchAsync(std::chrono::seconds cacheExpiration);
  // Makes the fetched values the active ones; false when there was nothing new to activate.
  static bool Activate();
  static ConfigInfo Info();
  static ConfigValue GetValue(const std::string& key);
};

namespace detail {
int FetchCount();  // FetchAsync calls since the last reset
void ResetRemoteConfig();
}  // namespace detail

}  // namespace nimbra
