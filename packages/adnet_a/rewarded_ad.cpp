/*
 * Loads and shows a rewarded video through a core shared with the network's callbacks. LoadAd
 * records the request and lets the answer set the loaded flag, Show clears that flag and opens the
 * overlay, and the overlay's callbacks raise the remaining events. Each callback holds the core,
 * so the events still exist if the ad object is destroyed first.
 */
#include "packages/adnet_a/rewarded_ad.h"

#include <atomic>

#include "packages/adnet_a/network_a.h"

namespace adnet_a {

struct RewardedAd::Core {
  Events events;
  std::atomic<bool> alive{true};  // load answers only: a showing under way still reports
  std::atomic<bool> loaded{false};
};

RewardedAd::RewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)), core_(std::make_shared<Core>()) {}

RewardedAd::~RewardedAd() { core_->alive = false; }

RewardedAd::Events& RewardedAd::On() { return core_->events; }

bool RewardedAd::IsLoaded() const { return core_->loaded; }

void RewardedAd::LoadAd(const AdRequest& request) {
  RecordRequest(request);
  Network().AnswerLoad([core = core_](bool filled) {
    if (!core->alive) return;
    // An unfilled answer also clears the flag, so an ad from an earlier load is no longer offered.
    core->loaded = filled;
    if (filled)
      core->events.loaded.Raise();
    else
      core->events.failedToLoad.Raise("no fill");
  });
}

void RewardedAd::Show() {
  auto core = core_;
  // Reads and clears the flag in one atomic step, so two calls cannot both show the same loaded
  // ad.
  if (!core->loaded.exchange(false)) {
    Network().Report([core] { core->events.failedToShow.Raise("the ad is not loaded"); });
    return;
  }
  Network().ShowOverlay(adnet::OverlayKind::RewardedVideo,
                        {[core] { core->events.opening.Raise(); },
                         [core] { core->events.failedToShow.Raise("the ad cannot be shown"); },
                         [core](bool watchedToEnd) {
                           if (watchedToEnd) core->events.userEarnedReward.Raise(Reward{});
                           core->events.closed.Raise();
                         }});
}

}  // namespace adnet_a
