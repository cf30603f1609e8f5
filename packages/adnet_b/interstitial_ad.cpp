#include "packages/adnet_b/interstitial_ad.h"

#include <atomic>

#include "packages/adnet_b/network_b.h"

namespace adnet_b {

struct InterstitialAd::Core {
  Events events;
  std::atomic<bool> alive{true};  // load answers only: a showing under way still reports
  std::atomic<bool> loaded{false};
};

InterstitialAd::InterstitialAd(std::string placementId)
    : placementId_(std::move(placementId)), core_(std::make_shared<Core>()) {}

InterstitialAd::~InterstitialAd() { Dispose(); }

InterstitialAd::Events& InterstitialAd::On() { return core_->events; }

bool InterstitialAd::IsValid() const { return core_->loaded; }

void InterstitialAd::LoadAd() {
  Network().AnswerLoad([core = core_](bool filled) {
    if (!core->alive) return;
    core->loaded = filled;
    if (filled)
      core->events.loaded.Raise();
    else
      core->events.error.Raise("no fill");
  });
}

bool InterstitialAd::Show() {
  auto core = core_;
  if (!core->loaded.exchange(false)) return false;
  Network().ShowOverlay(adnet::OverlayKind::FullScreen, {[] {}, [core] { core->events.closed.Raise(); },
                                                         [core](bool) { core->events.closed.Raise(); }});
  return true;
}

void InterstitialAd::Dispose() { core_->alive = false; }

}  // namespace adnet_b
