#include "packages/device_plugin/plugin_control.h"

#include "packages/stand_in/lazy_settings.h"
#include "packages/stand_in/settings_file.h"

namespace device_plugin {
namespace {

PluginSettings ReadFile() {
  const stand_in::SettingsFile file(PluginControl::kFileName, "device_plugin");
  PluginSettings s;
  s.country = file.String("country", s.country);
  s.countryAnswers = file.Bool("country_answers", s.countryAnswers);
  s.countryError = file.String("country_error", s.countryError);
  s.latencyMs = file.Int("latency_ms", s.latencyMs, 0, 60000);
  s.nativeFill = file.Bool("native_fill", s.nativeFill);
  s.nativeError = file.String("native_error", s.nativeError);
  return s;
}

stand_in::LazySettings<PluginSettings>& TheSettings() {
  // Never destroyed: the package's threads may still reach it while the process exits.
  static auto* settings = new stand_in::LazySettings<PluginSettings>(ReadFile);
  return *settings;
}

}  // namespace

PluginSettings PluginControl::Settings() { return TheSettings().Get(); }

void PluginControl::SetCountry(const std::string& code) {
  TheSettings().Change([&](PluginSettings& s) { s.country = code; });
}

void PluginControl::SetCountryError(const std::string& error) {
  TheSettings().Change([&](PluginSettings& s) { s.countryError = error; });
}

void PluginControl::SetLatencyMs(int ms) {
  // Only the lower end is held here: -5 becomes 0, while a large delay is kept as given.
  TheSettings().Change([&](PluginSettings& s) { s.latencyMs = ms < 0 ? 0 : ms; });
}

void PluginControl::SetNativeFill(bool fill, const std::string& error) {
  TheSettings().Change([&](PluginSettings& s) {
    s.nativeFill = fill;
    s.nativeError = error;
  });
}

void PluginControl::SetSynchronous(bool synchronous) { Delivery().SetSynchronous(synchronous); }

void PluginControl::Reset() {
  TheSettings().Forget();
  Delivery().SetSynchronous(false);
  // Clear drops waiting answers only; one the thread has already taken still runs to its end.
  Delivery().Clear();
}

stand_in::DeliveryThread& PluginControl::Delivery() {
  // Created on first use. At process exit its destructor drops what is waiting and joins the
  // thread.
  static stand_in::DeliveryThread delivery;
  return delivery;
}

}  // namespace device_plugin
