#include "packages/adnet_b/rewarded_video_ad.h"

#include <atomic>

#include "packages/adnet_b/network_b.h"

namespace adnet_b {

struct RewardedVideoAd::Core {
  Events events;
  std::atomic<bool> alive{true};  // load answers only: a showing under way still reports
  std::atomic<bool> loaded{false};
};

RewardedVideoAd::RewardedVideoAd(std::string placementId)
    : placementId_(std::move(placementId)), core_(std::make_shared<Core>()) {}

RewardedVideoAd::~RewardedVideoAd() { Dispose(); }

RewardedVideoAd::Events& RewardedVideoAd::On() { return core_->events; }

bool RewardedVideoAd::IsValid() const { return core_->loaded; }

void RewardedVideoAd::LoadAd() {
  Network().AnswerLoad([core = core_](bool filled) {
    if (!core->alive) return;
    core->loaded = filled;
    if (filled)
      core->events.loaded.Raise();
    else
      core->events.error.Raise("no fill");
  });
}

bool RewardedVideoAd::Show() {
  auto core = core_;
  if (!core->loaded.exchange(false)) return false;
  Network().ShowOverlay(adnet::OverlayKind::RewardedVideo,
                        {[] {}, [core] { core->events.closed.Raise(); },
                         [core](bool watchedToEnd) {
                           if (watchedToEnd) {
                             core->events.completed.Raise();
                             if (RewardVerified()) core->events.succeeded.Raise();
                           }
                           core->events.closed.Raise();
                         }});
  return true;
}

void RewardedVideoAd::Dispose() { core_->alive = false; }

}  // namespace adnet_b
