/*
 * Shows a loaded ad as an overlay of the kind last asked for and turns its outcome into events.
 */
#include "packages/adnet_e/full_screen_ad.h"

#include "packages/adnet_e/package.h"

namespace adnet_e {

FullScreenAd::FullScreenAd() : object_(&Events::loadingFailed) {}

FullScreenAd::Events& FullScreenAd::On() { return object_.On(); }

bool FullScreenAd::IsLoaded() const { return object_.IsLoaded(); }

void FullScreenAd::Load(FullScreenKind kind) {
  kind_ = kind;
  object_.Load(Network());
}

void FullScreenAd::Show() {
  // The handlers hold the core instead of this object, which may be gone before the showing ends.
  auto core = object_.Shared();
  if (!object_.TakeLoaded()) return;
  // Read once here, so loading another kind during the showing cannot change its reward.
  const bool rewarded = kind_ == FullScreenKind::Rewarded;
  Network().ShowOverlay(rewarded ? adnet::OverlayKind::RewardedVideo : adnet::OverlayKind::FullScreen,
                        {[] {}, [core] { core->events.closed.Raise(); },
                         [core, rewarded](bool watchedToEnd) {
                           if (rewarded && watchedToEnd) core->events.videoCompleted.Raise();
                           core->events.closed.Raise();
                         }});
}

}  // namespace adnet_e
