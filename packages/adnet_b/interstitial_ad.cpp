#include "packages/adnet_b/interstitial_ad.h"

#include "packages/adnet_b/network_b.h"

namespace adnet_b {

bool InterstitialAd::Show() {
  auto core = Object().Shared();
  if (!Object().TakeLoaded()) return false;
  Network().ShowOverlay(adnet::OverlayKind::FullScreen,
                        {[] {}, [core] { core->events.closed.Raise(); }, [core](bool) { core->events.closed.Raise(); }});
  return true;
}

}  // namespace adnet_b
