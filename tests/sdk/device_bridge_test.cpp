#include "sdk/device/device_bridge.h"

#include <gtest/gtest.h>

#include <string>

#include "sdk/device/device_util_client.h"
#include "sdk/device/my_ads_net_a.h"

namespace sdk {
namespace {

// Ignores what the plugin sends; the cases need it only as a listener that carries an interface
// name.
class SilentProxy : public PluginProxy {
 public:
  using PluginProxy::PluginProxy;
  void Invoke(const std::string&, const std::vector<PluginValue>&) override {}
};

// What the plugin refuses reaches the caller as a PluginError naming it.
TEST(DeviceBridgeTest, RefusedCallsRaiseAPluginError) {
  DeviceBridge& bridge = DeviceBridge::Current();
  auto getCountry = std::make_shared<SilentProxy>(DeviceUtilClient::kInterface);
  auto otherListener = std::make_shared<SilentProxy>(MyAdsNetA::kInterface);
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* error;
  };
  const Case cases[] = {
      {"unknown class", [&] { bridge.NewObject("com.zenko.plugin.util.Nothing", {}); }, "ClassNotFoundException"},
      {"listener of another interface",
       [&] {
         bridge.NewObject(DeviceUtilClient::kPluginClass, {HostActivity{}, otherListener});
       },
       "IFGetCountry"},
      {"arguments out of order",
       [&] {
         bridge.NewObject(DeviceUtilClient::kPluginClass, {getCountry, HostActivity{}});
       },
       "NoSuchMethodError"},
      {"unknown method",
       [&] {
         bridge.NewObject(DeviceUtilClient::kPluginClass, {HostActivity{}, getCountry})->Call("reboot", {});
       },
       "NoSuchMethodError"},
      {"wrong argument type",
       [&] {
         bridge.NewObject(DeviceUtilClient::kPluginClass, {HostActivity{}, getCountry})->Call("getCountryCode", {1});
       },
       "getCountryCode(boolean)"},
      {"static method on an instance",
       [&] {
         bridge.NewObject("com.zenko.plugin.util.GameUtil", {})->Call("vibrate", {HostActivity{}, 60, 100});
       },
       "NoSuchMethodError"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const PluginError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace sdk
