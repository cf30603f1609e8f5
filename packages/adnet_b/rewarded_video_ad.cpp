#include "packages/adnet_b/rewarded_video_ad.h"

#include "packages/adnet_b/network_b.h"

namespace adnet_b {

bool RewardedVideoAd::Show() {
  auto core = Object().Shared();
  if (!Object().TakeLoaded()) return false;
  Network().ShowOverlay(adnet::OverlayKind::RewardedVideo, {[] {}, [core] { core->events.closed.Raise(); },
                                                            [core](bool watchedToEnd) {
                                                              if (watchedToEnd) {
                                                                core->events.completed.Raise();
                                                                if (RewardVerified()) core->events.succeeded.Raise();
                                                              }
                                                              core->events.closed.Raise();
                                                            }});
  return true;
}

}  // namespace adnet_b
