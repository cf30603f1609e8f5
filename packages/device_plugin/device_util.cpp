#include "packages/device_plugin/device_util.h"

#include <chrono>

#include "engine/core/log.h"
#include "packages/device_plugin/locale_country.h"
#include "packages/device_plugin/plugin_control.h"

namespace device_plugin {

DeviceUtil::DeviceUtil(const Args& args) {
  const std::string signature = "DeviceUtil(Activity, IFGetCountry)";
  ExpectCount(args, 2, signature);
  ArgAt<Activity>(args, 0, signature);
  listener_ = ListenerAt(args, 1, kListener, signature);
}

void DeviceUtil::Call(const std::string& method, const Args& args) {
  if (method != "getCountryCode") throw PluginFault("NoSuchMethodError: DeviceUtil." + method);
  const std::string signature = "getCountryCode(boolean)";
  ExpectCount(args, 1, signature);
  getCountryCode(ArgAt<bool>(args, 0, signature));
}

// A desktop has no permission to ask for: the flag changes nothing.
void DeviceUtil::getCountryCode(bool) {
  const PluginSettings settings = PluginControl::Settings();
  if (!settings.countryError.empty()) throw PluginFault(settings.countryError);
  if (!settings.countryAnswers) {
    engine::Log::Info("device_plugin: country_answers is false; the country request stays unanswered");
    return;
  }
  const std::string country = settings.country.empty() ? LocaleCountry() : settings.country;
  if (country.empty()) {
    engine::Log::Warning("device_plugin: neither --country nor the locale names a country; no answer");
    return;
  }
  PluginControl::Delivery().Post(std::chrono::milliseconds(settings.latencyMs),
                                 [listener = listener_, country] { listener->Invoke("ongetCountry", {country}); });
}

}  // namespace device_plugin
