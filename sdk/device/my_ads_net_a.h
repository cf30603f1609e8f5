#pragma once
// Native ads of network A through the plugin's MyAdsNetA. The plugin's load outcome is raised on
// the main thread as HandleOnNativeLoaded or HandleOnNativeLoadFail (its error text is dropped).
// Main thread; construction and calls throw PluginError when the plugin refuses them.
#include <functional>
#include <memory>
#include <string>

#include "sdk/device/device_bridge.h"
#include "sdk/device/main_thread_proxy.h"

namespace sdk {

class MyAdsNetA {
 public:
  static constexpr const char* kInterface = "com.zenko.plugin.util.IFMyAdsNetA";
  static constexpr const char* kPluginClass = "com.zenko.plugin.util.MyAdsNetA";

  MyAdsNetA();
  ~MyAdsNetA();
  MyAdsNetA(const MyAdsNetA&) = delete;
  MyAdsNetA& operator=(const MyAdsNetA&) = delete;

  void showNative(const std::string& nativeId, float x, float y, float w, float h);
  void hideNative();

  std::function<void(MyAdsNetA& sender)> HandleOnNativeLoaded;
  std::function<void(MyAdsNetA& sender)> HandleOnNativeLoadFail;

 private:
  void OnPluginCall(const std::string& method, const std::vector<PluginValue>& args);

  std::shared_ptr<MainThreadProxy> proxy_;
  std::unique_ptr<PluginObject> plugin_;
};

}  // namespace sdk
