#pragma once
// com.zenko.plugin.util.MyAdsNetA: native ads of network A. showNative loads an ad on the plugin's
// own thread; when its settings fill, the card goes on screen in the given rectangle (see
// NativeAdCards) and the listener hears onNativeLoaded, otherwise onNativeLoadFail(error).
#include <memory>

#include "packages/device_plugin/plugin_instance.h"

namespace device_plugin {

class MyAdsNetA : public PluginInstance {
 public:
  static constexpr const char* kClassName = "com.zenko.plugin.util.MyAdsNetA";
  static constexpr const char* kListener = "com.zenko.plugin.util.IFMyAdsNetA";

  // (Activity, IFMyAdsNetA)
  explicit MyAdsNetA(const Args& args);
  // Takes its card off the screen.
  ~MyAdsNetA() override;
  // showNative(String nativeId, float x, float y, float w, float h), hideNative()
  void Call(const std::string& method, const Args& args) override;

 private:
  void showNative(const std::string& nativeId, float x, float y, float w, float h);
  void hideNative();

  int id_;
  std::shared_ptr<Proxy> listener_;
};

}  // namespace device_plugin
