#include "packages/adnet_a/rewarded_ad.h"

#include "packages/adnet_a/network_a.h"

namespace adnet_a {

void RewardedAd::Show() {
  auto core = Object().Shared();
  if (!Object().TakeLoaded()) {
    Network().Report([core] { core->events.failedToShow.Raise("the ad is not loaded"); });
    return;
  }
  Network().ShowOverlay(adnet::OverlayKind::RewardedVideo, {[core] { core->events.opening.Raise(); },
                                                            [core] { core->events.failedToShow.Raise("the ad cannot be shown"); },
                                                            [core](bool watchedToEnd) {
                                                              if (watchedToEnd) core->events.userEarnedReward.Raise(Reward{});
                                                              core->events.closed.Raise();
                                                            }});
}

}  // namespace adnet_a
