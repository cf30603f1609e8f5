#include "packages/adnet_e/banner.h"

#include <atomic>
#include <mutex>

#include "packages/adnet_e/package.h"
#include "packages/adnet_shared/ad_screen.h"

namespace adnet_e {

struct Banner::Core {
  Events events;
  std::atomic<bool> alive{true};
  std::mutex mutex;
  bool loading = false;
  bool loaded = false;
  bool visible = false;
  adnet::BannerOnScreen onScreen;

  // Puts it on the screen when loaded and wanted; true when it is there now.
  bool Place() {
    std::lock_guard lock(mutex);
    if (alive && loaded && visible) {
      onScreen.personalised = Network().CurrentPrivacy().Personalises();
      adnet::AdScreen::PutBanner(onScreen);
      return true;
    }
    adnet::AdScreen::RemoveBanner(onScreen.id);
    return false;
  }
};

Banner::Banner() : core_(std::make_shared<Core>()) {
  core_->onScreen.id = adnet::AdScreen::NewId();
  core_->onScreen.network = Network().DisplayName();
}

Banner::~Banner() {
  // Cleared before placing: a placement under way on another thread finishes first under the
  // core's lock, and this later one takes the banner down.
  core_->alive = false;
  core_->Place();
}

Banner::Events& Banner::On() { return core_->events; }

void Banner::Show(BannerPosition position) {
  auto core = core_;
  bool load;
  {
    std::lock_guard lock(core->mutex);
    core->visible = true;
    core->onScreen.edge = position == BannerPosition::Top ? adnet::ScreenEdge::Top : adnet::ScreenEdge::Bottom;
    load = !core->loaded && !core->loading;
    core->loading = core->loading || load;
  }
  if (load) {
    Network().AnswerLoad([core](bool filled) {
      {
        std::lock_guard lock(core->mutex);
        core->loading = false;
        core->loaded = filled;
      }
      if (!core->alive) return;
      if (!filled)
        core->events.loadingFailed.Raise("no fill");
      else if (core->Place())
        core->events.shown.Raise();
    });
    return;
  }
  if (core->Place())
    Network().Report([core] {
      if (core->alive) core->events.shown.Raise();
    });
}

void Banner::Hide() {
  {
    std::lock_guard lock(core_->mutex);
    core_->visible = false;
  }
  core_->Place();
}

}  // namespace adnet_e
