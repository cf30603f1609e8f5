#include "packages/games_service/service_settings.h"

#include <mutex>
#include <optional>

#include "packages/stand_in/settings_file.h"

namespace games_service {
namespace {

struct State {
  std::mutex mutex;
  std::optional<ServiceSettings> settings;
};

State& TheState() {
  // Never destroyed: the package's threads may still reach it while the process exits.
  static State* state = new State;
  return *state;
}

ServiceSettings ReadFile() {
  const stand_in::SettingsFile file(ServiceControl::kFileName, "games_service");
  ServiceSettings s;
  s.signInSucceeds = file.Bool("sign_in_succeeds", s.signInSucceeds);
  s.latencyMs = file.Int("latency_ms", s.latencyMs, 0, 60000);
  s.playerName = file.String("player_name", s.playerName);
  if (s.playerName.empty()) s.playerName = ServiceSettings{}.playerName;
  return s;
}

// Call with the lock held.
ServiceSettings& Loaded(State& s) {
  if (!s.settings) s.settings = ReadFile();
  return *s.settings;
}

}  // namespace

ServiceSettings ServiceControl::Settings() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return Loaded(s);
}

void ServiceControl::SetSignInSucceeds(bool succeeds) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Loaded(s).signInSucceeds = succeeds;
}

void ServiceControl::SetLatencyMs(int ms) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Loaded(s).latencyMs = ms < 0 ? 0 : ms;
}

void ServiceControl::SetSynchronous(bool synchronous) { Delivery().SetSynchronous(synchronous); }

void ServiceControl::ResetSettings() {
  {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.settings.reset();
  }
  Delivery().SetSynchronous(false);
  Delivery().Clear();
}

stand_in::DeliveryThread& ServiceControl::Delivery() {
  static stand_in::DeliveryThread delivery;
  return delivery;
}

}  // namespace games_service
