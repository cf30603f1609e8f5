#include "packages/adnet_a/network_a.h"

#include <atomic>
#include <mutex>

namespace adnet_a {
namespace {

std::mutex requestMutex;
AdRequest lastRequest;
std::atomic<float> deviceScale{1.0f};

}  // namespace

adnet::Network& Network() {
  static adnet::Network network("a", "Network A");
  return network;
}

void SetRequestConfiguration(const RequestConfiguration& configuration) {
  Network().SetPrivacy({!configuration.nonPersonalizedAds, configuration.tagForChildDirectedTreatment});
}

AdRequest LastRequest() {
  std::lock_guard lock(requestMutex);
  return lastRequest;
}

void RecordRequest(const AdRequest& request) {
  std::lock_guard lock(requestMutex);
  lastRequest = request;
}

float DeviceScale() { return deviceScale; }
// Zero, negative and NaN scales become 1, so DeviceScale stays positive and can be divided by.
void SetDeviceScale(float scale) { deviceScale = scale > 0 ? scale : 1.0f; }

}  // namespace adnet_a
