/*
 * Turns class and method names into C++ constructors and calls by comparing strings. Arguments are
 * passed on as they came, and the caller owns the instance it gets. A new class has to be added to
 * both functions.
 */
#include "packages/device_plugin/plugin_classes.h"

#include "packages/device_plugin/device_util.h"
#include "packages/device_plugin/game_util.h"
#include "packages/device_plugin/my_ads_net_a.h"

namespace device_plugin {

std::unique_ptr<PluginInstance> NewInstance(const std::string& className, const Args& args) {
  if (className == DeviceUtil::kClassName) return std::make_unique<DeviceUtil>(args);
  if (className == GameUtil::kClassName) return std::make_unique<GameUtil>(args);
  if (className == MyAdsNetA::kClassName) return std::make_unique<MyAdsNetA>(args);
  throw PluginFault("ClassNotFoundException: " + className);
}

void CallStatic(const std::string& className, const std::string& method, const Args& args) {
  if (className == GameUtil::kClassName && method == "vibrate") return GameUtil::vibrate(args);
  // This test only chooses which fault is reported: "vibrate" on DeviceUtil is a known class
  // without that method, so it ends in NoSuchMethodError below.
  if (className != DeviceUtil::kClassName && className != GameUtil::kClassName && className != MyAdsNetA::kClassName)
    throw PluginFault("ClassNotFoundException: " + className);
  throw PluginFault("NoSuchMethodError: no static method " + method + " in " + className);
}

}  // namespace device_plugin
