#include "sdk/device/device_util_client.h"

#include "engine/core/log.h"

namespace sdk {

DeviceUtilClient::DeviceUtilClient()
    : proxy_(std::make_shared<MainThreadProxy>(
          kInterface, [this](const std::string& method, const std::vector<PluginValue>& args) { OnPluginCall(method, args); })) {
  engine::Log::Info("mysdk: DeviceUtilClient 1");
  plugin_ = DeviceBridge::Current().NewObject(kPluginClass, {HostActivity{}, proxy_});
  engine::Log::Info("mysdk: DeviceUtilClient 2");
}

// The proxy's handler holds a raw this, and the plugin is given a share in the proxy.
DeviceUtilClient::~DeviceUtilClient() { proxy_->Detach(); }

void DeviceUtilClient::GetCountryCode(bool isRequestPermission) { plugin_->Call("getCountryCode", {isRequestPermission}); }

void DeviceUtilClient::OnPluginCall(const std::string& method, const std::vector<PluginValue>& args) {
  // The type test precedes std::get, which throws on a value of another type.
  if (method != "ongetCountry" || args.size() != 1 || !std::holds_alternative<std::string>(args[0])) {
    engine::Log::Warning("mysdk: DeviceUtilClient ignored the plugin call " + method);
    return;
  }
  if (onGetCountryCode) onGetCountryCode(*this, GetCountryCodeArgs{std::get<std::string>(args[0])});
}

}  // namespace sdk
