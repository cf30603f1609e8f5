#pragma once
// Network B's full-screen ad: made for a placement, registered with the scene object that uses
// it, loaded, shown once as the overlay. Callbacks are raised on the network's thread.
#include <string>

#include "packages/adnet_b/full_screen_ad.h"
#include "packages/adnet_shared/event.h"

namespace adnet_b {

struct InterstitialAdEvents {
  adnet::Event<> loaded;
  adnet::Event<std::string> error;
  adnet::Event<> closed;
};

class InterstitialAd : public FullScreenAd<InterstitialAdEvents> {
 public:
  using FullScreenAd::FullScreenAd;

  // False without a loaded ad. An ad that cannot be shown closes at once.
  bool Show();
};

}  // namespace adnet_b
