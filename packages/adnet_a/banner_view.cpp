#include "packages/adnet_a/banner_view.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "packages/adnet_a/network_a.h"

namespace adnet_a {

struct BannerView::Core {
  Events events;
  std::atomic<bool> alive{true};
  std::mutex mutex;
  bool loaded = false;
  bool visible = true;
  adnet::BannerOnScreen onScreen;

  void Place() {
    std::lock_guard lock(mutex);
    onScreen.personalised = Network().CurrentPrivacy().Personalises();
    if (loaded && visible && alive)
      adnet::AdScreen::PutBanner(onScreen);
    else
      adnet::AdScreen::RemoveBanner(onScreen.id);
  }
};

AdSize AdSize::AnchoredAdaptive(int widthDp) { return {Kind::AnchoredAdaptive, widthDp, std::clamp(widthDp * 15 / 100, 50, 90)}; }

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position) : size_(size), core_(std::make_shared<Core>()) {
  core_->onScreen.id = adnet::AdScreen::NewId();
  core_->onScreen.network = Network().DisplayName();
  core_->onScreen.adUnitId = std::move(adUnitId);
  core_->onScreen.edge = position == AdPosition::Top ? adnet::ScreenEdge::Top : adnet::ScreenEdge::Bottom;
  core_->onScreen.widthDp = size.widthDp;
  core_->onScreen.heightDp = size.heightDp;
}

BannerView::~BannerView() { Destroy(); }

BannerView::Events& BannerView::On() { return core_->events; }

void BannerView::LoadAd(const AdRequest& request) {
  RecordRequest(request);
  Network().AnswerLoad([core = core_](bool filled) {
    if (!core->alive) return;
    // An unfilled answer leaves the loaded flag alone, so a banner from an earlier load stays up.
    if (!filled) {
      core->events.failedToLoad.Raise("no fill");
      return;
    }
    {
      std::lock_guard lock(core->mutex);
      core->loaded = true;
    }
    core->Place();
    core->events.loaded.Raise();
  });
}

void BannerView::Show() {
  {
    std::lock_guard lock(core_->mutex);
    core_->visible = true;
  }
  core_->Place();
}

void BannerView::Hide() {
  {
    std::lock_guard lock(core_->mutex);
    core_->visible = false;
  }
  core_->Place();
}

void BannerView::Destroy() {
  // Cleared before Place, which then takes the removing branch whatever the other flags say.
  core_->alive = false;
  core_->Place();
}

}  // namespace adnet_a
