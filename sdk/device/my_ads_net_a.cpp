/*
 * Ad calls go straight to plugin_, while the plugin's answers come through proxy_ to OnPluginCall,
 * which picks the handler by method name alone. Both handlers are optional, and an answer without
 * a subscriber is dropped silently.
 */
#include "sdk/device/my_ads_net_a.h"

#include "engine/core/log.h"

namespace sdk {

MyAdsNetA::MyAdsNetA()
    : proxy_(std::make_shared<MainThreadProxy>(
          kInterface, [this](const std::string& method, const std::vector<PluginValue>& args) { OnPluginCall(method, args); })) {
  engine::Log::Info("mysdk: MyAdsNetA 1");
  plugin_ = DeviceBridge::Current().NewObject(kPluginClass, {HostActivity{}, proxy_});
  engine::Log::Info("mysdk: MyAdsNetA 2");
}

// The proxy's lambda captures this and the plugin shares the proxy, so the link is cut before the
// members go.
MyAdsNetA::~MyAdsNetA() { proxy_->Detach(); }

void MyAdsNetA::showNative(const std::string& nativeId, float x, float y, float w, float h) {
  plugin_->Call("showNative", {nativeId, x, y, w, h});
}

void MyAdsNetA::hideNative() { plugin_->Call("hideNative", {}); }

void MyAdsNetA::OnPluginCall(const std::string& method, const std::vector<PluginValue>&) {
  if (method == "onNativeLoaded") {
    if (HandleOnNativeLoaded) HandleOnNativeLoaded(*this);
  } else if (method == "onNativeLoadFail") {
    if (HandleOnNativeLoadFail) HandleOnNativeLoadFail(*this);
  } else {
    engine::Log::Warning("mysdk: MyAdsNetA ignored the plugin call " + method);
  }
}

}  // namespace sdk
