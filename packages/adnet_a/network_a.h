#pragma once
// Network A as a whole: its behaviour and thread (section "a" of the settings file), and what
// tests can see of the requests it was sent.
#include "packages/adnet_a/ad_request.h"
#include "packages/adnet_shared/network.h"

namespace adnet_a {

adnet::Network& Network();

// Settings every later request follows, as the app sets them once it knows the player's choices.
struct RequestConfiguration {
  bool tagForChildDirectedTreatment = false;
  bool nonPersonalizedAds = false;
};
void SetRequestConfiguration(const RequestConfiguration& configuration);

// The request of the latest load of any of its ad objects.
AdRequest LastRequest();
void RecordRequest(const AdRequest& request);

// Pixels per density-independent unit of the display (1 on the desktop; tests set others).
float DeviceScale();
void SetDeviceScale(float scale);

}  // namespace adnet_a
