#pragma once
// com.zenko.plugin.util.DeviceUtil: answers the device's country to its IFGetCountry listener, on
// the plugin's own thread after the set latency. The country is the one set (--country or the
// settings file), else the locale's.
#include <memory>

#include "packages/device_plugin/plugin_instance.h"

namespace device_plugin {

class DeviceUtil : public PluginInstance {
 public:
  static constexpr const char* kClassName = "com.zenko.plugin.util.DeviceUtil";
  static constexpr const char* kListener = "com.zenko.plugin.util.IFGetCountry";

  // (Activity, IFGetCountry)
  explicit DeviceUtil(const Args& args);
  // getCountryCode(boolean isRequestPermission)
  void Call(const std::string& method, const Args& args) override;

 private:
  void getCountryCode(bool isRequestPermission);

  std::shared_ptr<Proxy> listener_;
};

}  // namespace device_plugin
