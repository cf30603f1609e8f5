#include "packages/cloud/remote_config.h"

#include <charconv>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/run_clock.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/json.h"
#include "engine/store/read_limit.h"
#include "engine/store/resources.h"
#include "packages/stand_in/settings_file.h"
#include "packages/cloud/package_state.h"

namespace nimbra {
namespace {

using Values = std::map<std::string, std::string>;
using Clock = std::chrono::system_clock;

// The run's calendar (simulated headless).
Clock::time_point Now() { return Clock::time_point(std::chrono::milliseconds(engine::RunClock::Get().CalendarMs())); }

constexpr auto kThrottlePeriod = std::chrono::hours(1);

struct State {
  std::mutex mutex;
  ConfigInfo info;
  std::optional<Values> fetched;  // not yet activated
  Values active;
  Values lastFetched;
  int fetchCount = 0;
};

State& TheState() {
  // Never destroyed: the package's threads may still reach it while the process exits.
  static State* state = new State;
  return *state;
}

std::optional<Values> ParseValues(const std::string& text, const std::string& source) {
  // Parsing is asked not to throw: malformed text gives a discarded value, which fails the object
  // test below like an array or a number would.
  const engine::OrderedJson j = engine::OrderedJson::parse(text, nullptr, false);
  if (!j.is_object()) {
    engine::Log::Error("nimbra: remote config: " + source + " is not a JSON object");
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, value] : j.items())
    values[key] = value.is_string() ? value.get<std::string>() : engine::WriteCompact(value);
  return values;
}

// The values are a few KB (the ad configuration the largest); a file far larger is not read.
constexpr std::size_t kMaxFileBytes = 256 * 1024;

// The stand-ins' folder's file when it parses (a broken one, or one over its limit, in the data
// folder is moved aside), else the shipped one.
Values ServerValues(const std::string& path) {
  std::string text;
  switch (engine::Files::Exists(path) ? engine::ReadTextUpTo(path, kMaxFileBytes, text) : engine::LimitedRead::Failed) {
    case engine::LimitedRead::Failed: break;
    case engine::LimitedRead::Read:
      if (auto values = ParseValues(text, path)) return *values;
      [[fallthrough]];
    case engine::LimitedRead::TooLarge:
      if (stand_in::MovesAsideBrokenFile(path)) engine::Files::MoveAside(path);
      break;
  }
  const std::string shipped = engine::Resources::LoadText(RemoteConfig::kDefaultsResource);
  return ParseValues(shipped, "the shipped remote_config").value_or(Values{});
}

void Record(LastFetchStatus status, FetchFailureReason reason, Clock::time_point throttledEnd = {}) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.info.lastFetchStatus = status;
  s.info.lastFetchFailureReason = reason;
  // Other outcomes leave the previous end time as it was, so it has meaning only beside a
  // Throttled reason.
  if (reason == FetchFailureReason::Throttled) s.info.throttledEndTime = throttledEnd;
}

// A successful fetch younger than the cache expiration is served again without asking the server.
void FetchValues(const std::string& path, std::chrono::seconds cacheExpiration) {
  State& s = TheState();
  const auto now = Now();
  std::unique_lock lock(s.mutex);
  if (s.info.lastFetchStatus != LastFetchStatus::Success || now - s.info.fetchTime >= cacheExpiration) {
    lock.unlock();
    Values values = ServerValues(path);
    lock.lock();
    s.lastFetched = std::move(values);
    s.info.fetchTime = now;
  }
  s.fetched = s.lastFetched;
}

struct FetchRequest {
  std::string path;  // of the served values
  std::chrono::seconds cacheExpiration;
  FetchOutcome outcome;
};

void Fetch(const Future<void>& future, const FetchRequest& request) {
  switch (request.outcome) {
    case FetchOutcome::Success:
      FetchValues(request.path, request.cacheExpiration);
      Record(LastFetchStatus::Success, FetchFailureReason::None);
      future.Complete();
      return;
    case FetchOutcome::Throttled:
      Record(LastFetchStatus::Failure, FetchFailureReason::Throttled, Now() + kThrottlePeriod);
      future.Fault("fetch throttled");
      return;
    case FetchOutcome::Error:
      Record(LastFetchStatus::Failure, FetchFailureReason::Error);
      future.Fault("fetch failed: the server could not be reached");
      return;
    case FetchOutcome::Pending:
      Record(LastFetchStatus::Pending, FetchFailureReason::None);
      future.Complete();
      return;
    case FetchOutcome::Cancelled:
      Record(LastFetchStatus::Failure, FetchFailureReason::Other);
      future.Cancel();
      return;
  }
}

}  // namespace

std::int64_t ConfigValue::LongValue() const {
  if (!text_) return 0;
  const std::string& t = *text_;
  const auto first = t.find_first_not_of(" \t\r\n");
  const auto last = t.find_last_not_of(" \t\r\n");
  std::int64_t value = 0;
  if (first != std::string::npos) {
    // from_chars rejects a leading plus, so it is skipped: " +42 " is parsed from the 4. In "+-5"
    // the plus stays and the parse fails, rather than giving -5.
    const bool plus = t[first] == '+' && first < last && t[first + 1] != '-';
    const char* begin = t.data() + first + (plus ? 1 : 0);
    const char* end = t.data() + last + 1;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Requiring ptr to reach the end refuses "12x" and "1.5"; a number too large for 64 bits sets
    // ec. These, and blank text, end in the throw below.
    if (ec == std::errc() && ptr == end) return value;
  }
  throw std::invalid_argument("remote value \"" + key_ + "\" is not a 64-bit integer: \"" + t + "\"");
}

Future<void> RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration) {
  {
    std::lock_guard lock(TheState().mutex);
    ++TheState().fetchCount;
  }
  Future<void> future;
  const FetchRequest request{stand_in::SettingsPath(kFileName), cacheExpiration,
                             detail::PackageState::Get().CurrentSettings().fetchOutcome};
  detail::PackageState::Get().Answer([future, request] { Fetch(future, request); });
  return future;
}

bool RemoteConfig::Activate() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  if (!s.fetched) return false;
  s.active = std::move(*s.fetched);
  // Moving from the optional's value leaves it engaged; without the reset, a second Activate would
  // report new values again.
  s.fetched.reset();
  return true;
}

ConfigInfo RemoteConfig::Info() {
  std::lock_guard lock(TheState().mutex);
  return TheState().info;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  const auto it = s.active.find(key);
  return {key, it == s.active.end() ? std::nullopt : std::optional<std::string>(it->second)};
}

namespace detail {

int FetchCount() {
  std::lock_guard lock(TheState().mutex);
  return TheState().fetchCount;
}

void ResetRemoteConfig() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  // The status returns to NoFetchYet, so the next successful fetch reads the server values
  // whatever its cache expiration.
  s.info = {};
  s.fetched.reset();
  s.active.clear();
  s.lastFetched.clear();
  s.fetchCount = 0;
}

}  // namespace detail
}  // namespace nimbra
