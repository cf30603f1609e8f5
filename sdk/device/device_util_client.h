#pragma once
// The device's country through the plugin's DeviceUtil. The plugin answers on any thread; the
// answer is raised as onGetCountryCode on the main thread. Main thread; construction and requests
// throw PluginError when the plugin refuses them.
#include <functional>
#include <memory>
#include <string>

#include "sdk/device/device_bridge.h"
#include "sdk/device/main_thread_proxy.h"

namespace sdk {

struct GetCountryCodeArgs {
  std::string CountryCode;  // as the plugin gave it
};

class DeviceUtilClient {
 public:
  static constexpr const char* kInterface = "com.zenko.plugin.util.IFGetCountry";
  static constexpr const char* kPluginClass = "com.zenko.plugin.util.DeviceUtil";

  DeviceUtilClient();
  ~DeviceUtilClient();
  DeviceUtilClient(const DeviceUtilClient&) = delete;
  DeviceUtilClient& operator=(const DeviceUtilClient&) = delete;

  void GetCountryCode(bool isRequestPermission);

  std::function<void(DeviceUtilClient& sender, const GetCountryCodeArgs& args)> onGetCountryCode;

 private:
  void OnPluginCall(const std::string& method, const std::vector<PluginValue>& args);

  std::shared_ptr<MainThreadProxy> proxy_;
  std::unique_ptr<PluginObject> plugin_;
};

}  // namespace sdk
