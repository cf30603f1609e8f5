#pragma once
// How the desktop device plugin behaves: the settings file in the data folder, then whatever the
// command line (--country) and tests set through these calls.
#include <string>

#include "packages/stand_in/delivery_thread.h"

namespace device_plugin {

struct PluginSettings {
  std::string country;         // empty: the locale's
  bool countryAnswers = true;  // false: a country request is never answered
  std::string countryError;    // not empty: a country request fails with this error
  int latencyMs = 300;         // before an answer arrives
  bool nativeFill = true;
  std::string nativeError = "no fill";
};

class PluginControl {
 public:
  static constexpr const char* kFileName = "device_plugin_settings.json";

  // Read from the file on first use.
  static PluginSettings Settings();

  static void SetCountry(const std::string& code);
  // A country request fails with this error from now on; empty: it works again.
  static void SetCountryError(const std::string& error);
  static void SetLatencyMs(int ms);
  static void SetNativeFill(bool fill, const std::string& error = "no fill");
  static void SetSynchronous(bool synchronous);
  // Forgets what was set, re-reads the file on next use, and drops answers not yet delivered.
  static void Reset();

  // The plugin's own thread.
  static stand_in::DeliveryThread& Delivery();
};

}  // namespace device_plugin
