#include "packages/device_plugin/plugin_control.h"

#include <mutex>
#include <optional>

#include "packages/stand_in/settings_file.h"

namespace device_plugin {
namespace {

struct State {
  std::mutex mutex;
  std::optional<PluginSettings> settings;
};

State& TheState() {
  // Never destroyed: the package's threads may still reach it while the process exits.
  static State* state = new State;
  return *state;
}

PluginSettings ReadFile() {
  const stand_in::SettingsFile file(PluginControl::kFileName, "device_plugin");
  PluginSettings s;
  s.country = file.String("country", s.country);
  s.latencyMs = file.Int("latency_ms", s.latencyMs, 0, 60000);
  s.nativeFill = file.Bool("native_fill", s.nativeFill);
  s.nativeError = file.String("native_error", s.nativeError);
  return s;
}

// The settings, read on first use; call with the lock held.
PluginSettings& Loaded(State& s) {
  if (!s.settings) s.settings = ReadFile();
  return *s.settings;
}

}  // namespace

PluginSettings PluginControl::Settings() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return Loaded(s);
}

void PluginControl::SetCountry(const std::string& code) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Loaded(s).country = code;
}

void PluginControl::SetLatencyMs(int ms) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Loaded(s).latencyMs = ms < 0 ? 0 : ms;
}

void PluginControl::SetNativeFill(bool fill, const std::string& error) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  Loaded(s).nativeFill = fill;
  Loaded(s).nativeError = error;
}

void PluginControl::SetSynchronous(bool synchronous) { Delivery().SetSynchronous(synchronous); }

void PluginControl::Reset() {
  {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.settings.reset();
  }
  Delivery().SetSynchronous(false);
  Delivery().Clear();
}

stand_in::DeliveryThread& PluginControl::Delivery() {
  static stand_in::DeliveryThread delivery;
  return delivery;
}

}  // namespace device_plugin
