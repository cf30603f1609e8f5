#include "packages/adnet_e/full_screen_ad.h"

#include <atomic>

#include "packages/adnet_e/package.h"

namespace adnet_e {

struct FullScreenAd::Core {
  Events events;
  std::atomic<bool> alive{true};  // load answers only: a showing under way still reports
  std::atomic<bool> loaded{false};
  std::atomic<FullScreenKind> kind{FullScreenKind::Automatic};
};

FullScreenAd::FullScreenAd() : core_(std::make_shared<Core>()) {}

FullScreenAd::~FullScreenAd() { core_->alive = false; }

FullScreenAd::Events& FullScreenAd::On() { return core_->events; }

bool FullScreenAd::IsLoaded() const { return core_->loaded; }

void FullScreenAd::Load(FullScreenKind kind) {
  core_->kind = kind;
  Network().AnswerLoad([core = core_](bool filled) {
    if (!core->alive) return;
    core->loaded = filled;
    if (filled)
      core->events.loaded.Raise();
    else
      core->events.loadingFailed.Raise("no fill");
  });
}

void FullScreenAd::Show() {
  auto core = core_;
  if (!core->loaded.exchange(false)) return;
  const bool rewarded = core->kind == FullScreenKind::Rewarded;
  Network().ShowOverlay(rewarded ? adnet::OverlayKind::RewardedVideo : adnet::OverlayKind::FullScreen,
                        {[] {}, [core] { core->events.closed.Raise(); },
                         [core, rewarded](bool watchedToEnd) {
                           if (rewarded && watchedToEnd) core->events.videoCompleted.Raise();
                           core->events.closed.Raise();
                         }});
}

}  // namespace adnet_e
