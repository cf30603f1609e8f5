/*
 * Holds the settings for sign-in, delay and player name, together with the thread that delivers
 * the service's answers. The file is read when settings are first needed, the setters change the
 * held value, and a reset forgets it and drops waiting answers. Settings are handed out as a copy,
 * so a call under way keeps its own values.
 */
#include "packages/games_service/service_settings.h"

#include "packages/stand_in/lazy_settings.h"
#include "packages/stand_in/settings_file.h"

namespace games_service {
namespace {

ServiceSettings ReadFile() {
  const stand_in::SettingsFile file(ServiceControl::kFileName, "games_service");
  ServiceSettings s;
  s.signInSucceeds = file.Bool("sign_in_succeeds", s.signInSucceeds);
  s.latencyMs = file.Int("latency_ms", s.latencyMs, 0, 60000);
  s.playerName = file.String("player_name", s.playerName);
  // Scores are stored under this name, so an empty one in the file is replaced by the default,
  // "You".
  if (s.playerName.empty()) s.playerName = ServiceSettings{}.playerName;
  return s;
}

stand_in::LazySettings<ServiceSettings>& TheSettings() {
  // Never destroyed: the package's threads may still reach it while the process exits.
  static auto* settings = new stand_in::LazySettings<ServiceSettings>(ReadFile);
  return *settings;
}

}  // namespace

ServiceSettings ServiceControl::Settings() { return TheSettings().Get(); }

void ServiceControl::SetSignInSucceeds(bool succeeds) {
  TheSettings().Change([&](ServiceSettings& s) { s.signInSucceeds = succeeds; });
}

void ServiceControl::SetLatencyMs(int ms) {
  // A negative delay becomes 0; there is no upper limit here.
  TheSettings().Change([&](ServiceSettings& s) { s.latencyMs = ms < 0 ? 0 : ms; });
}

void ServiceControl::SetSynchronous(bool synchronous) { Delivery().SetSynchronous(synchronous); }

void ServiceControl::ResetSettings() {
  TheSettings().Forget();
  Delivery().SetSynchronous(false);
  // An answer the thread has already taken from the queue is not stopped by this.
  Delivery().Clear();
}

stand_in::DeliveryThread& ServiceControl::Delivery() {
  static stand_in::DeliveryThread delivery;
  return delivery;
}

}  // namespace games_service
