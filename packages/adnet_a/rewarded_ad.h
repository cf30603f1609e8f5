#pragma once
// Network A's rewarded video: made for an ad unit, loaded with a request, shown once as the
// overlay. Watched to the end it raises userEarnedReward before closed. Events are raised on the
// network's thread.
#include <string>

#include "packages/adnet_a/full_screen_ad.h"
#include "packages/adnet_shared/event.h"

namespace adnet_a {

struct Reward {
  std::string type = "coins";
  int amount = 1;
};

struct RewardedAdEvents {
  adnet::Event<> loaded;
  adnet::Event<std::string> failedToLoad;
  adnet::Event<> opening;
  adnet::Event<std::string> failedToShow;
  adnet::Event<Reward> userEarnedReward;
  adnet::Event<> closed;
};

class RewardedAd : public FullScreenAd<RewardedAdEvents> {
 public:
  using FullScreenAd::FullScreenAd;

  // A show without a loaded ad raises failedToShow.
  void Show();
};

}  // namespace adnet_a
