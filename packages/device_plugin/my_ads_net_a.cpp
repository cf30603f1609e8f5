#include "packages/device_plugin/my_ads_net_a.h"

#include <atomic>
#include <chrono>
#include <cmath>

#include "packages/device_plugin/native_ad_cards.h"
#include "packages/device_plugin/plugin_control.h"

namespace device_plugin {
namespace {

int NextId() {
  // The first id is 1, and the atomic increment keeps ids distinct when objects are created on
  // several threads.
  static std::atomic<int> last{0};
  return ++last;
}

// The position may be negative, but NaN and infinity are refused for all four values.
bool IsDrawable(float x, float y, float w, float h) {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0;
}

}  // namespace

MyAdsNetA::MyAdsNetA(const Args& args) : id_(NextId()) {
  const std::string signature = "MyAdsNetA(Activity, IFMyAdsNetA)";
  ExpectCount(args, 2, signature);
  ArgAt<Activity>(args, 0, signature);
  listener_ = ListenerAt(args, 1, kListener, signature);
}

// An answer still waiting then finds no entry for its request and puts up no card.
MyAdsNetA::~MyAdsNetA() { NativeAdCards::Remove(id_); }

void MyAdsNetA::Call(const std::string& method, const Args& args) {
  if (method == "showNative") {
    const std::string signature = "showNative(String, float, float, float, float)";
    ExpectCount(args, 5, signature);
    showNative(ArgAt<std::string>(args, 0, signature), ArgAt<float>(args, 1, signature), ArgAt<float>(args, 2, signature),
               ArgAt<float>(args, 3, signature), ArgAt<float>(args, 4, signature));
    return;
  }
  if (method == "hideNative") {
    ExpectCount(args, 0, "hideNative()");
    hideNative();
    return;
  }
  throw PluginFault("NoSuchMethodError: MyAdsNetA." + method);
}

void MyAdsNetA::showNative(const std::string& nativeId, float x, float y, float w, float h) {
  // Taken before the checks below, so a call that is going to fail also takes down the card shown
  // before it.
  const std::uint64_t request = NativeAdCards::Request(id_);
  const PluginSettings settings = PluginControl::Settings();
  std::string error;
  if (nativeId.empty())
    error = "invalid ad unit id";
  else if (!IsDrawable(x, y, w, h))
    error = "the ad rectangle has no area";
  else if (!settings.nativeFill)
    error = settings.nativeError;
  NativeAdCard card{id_, nativeId, x, y, w, h, "Puzzle of the day", "Colour blocks, calm music, no timer.", "Play"};
  PluginControl::Delivery().Post(std::chrono::milliseconds(settings.latencyMs),
                                 [listener = listener_, request, card = std::move(card), error] {
                                   if (!error.empty()) return listener->Invoke("onNativeLoadFail", {error});
                                   // The card goes on the board before the callback, so a listener
                                   // that looks there can already find it.
                                   NativeAdCards::Fill(request, card);
                                   listener->Invoke("onNativeLoaded", {});
                                 });
}

void MyAdsNetA::hideNative() { NativeAdCards::Remove(id_); }

}  // namespace device_plugin
