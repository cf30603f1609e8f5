#pragma once
// Network A's full-screen ad: made for an ad unit, loaded with a request, shown once as the
// overlay. Events are raised on the network's thread.
#include <string>

#include "packages/adnet_a/full_screen_ad.h"
#include "packages/adnet_shared/event.h"

namespace adnet_a {

struct InterstitialAdEvents {
  adnet::Event<> loaded;
  adnet::Event<std::string> failedToLoad;
  adnet::Event<> opening;
  adnet::Event<std::string> failedToShow;
  adnet::Event<> closed;
  adnet::Event<> leftApplication;
};

class InterstitialAd : public FullScreenAd<InterstitialAdEvents> {
 public:
  using FullScreenAd::FullScreenAd;

  // A show without a loaded ad raises failedToShow.
  void Show();
};

}  // namespace adnet_a
