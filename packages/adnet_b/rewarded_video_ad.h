#pragma once
// Network B's rewarded video: made for a placement, registered with the scene object that uses
// it, loaded, shown once as the overlay. Watched to the end it reports completed, then succeeded
// when the reward is verified, then closed. Callbacks are raised on the network's thread.
#include <string>

#include "packages/adnet_b/full_screen_ad.h"
#include "packages/adnet_shared/event.h"

namespace adnet_b {

struct RewardedVideoAdEvents {
  adnet::Event<> loaded;
  adnet::Event<std::string> error;
  adnet::Event<> completed;
  adnet::Event<> succeeded;
  adnet::Event<> closed;
};

class RewardedVideoAd : public FullScreenAd<RewardedVideoAdEvents> {
 public:
  using FullScreenAd::FullScreenAd;

  // False without a loaded video. A video that cannot be shown closes at once.
  bool Show();
};

}  // namespace adnet_b
