#include "packages/adnet_b/ad_view.h"

#include <atomic>
#include <mutex>

#include "packages/adnet_b/network_b.h"
#include "packages/adnet_shared/ad_core.h"
#include "packages/adnet_shared/ad_screen.h"

namespace adnet_b {

struct AdView::Core {
  Events events;
  std::atomic<bool> alive{true};
  std::atomic<bool> loaded{false};
  std::mutex mutex;
  adnet::BannerOnScreen onScreen;
};

AdView::AdView(std::string placementId, AdSize) : core_(std::make_shared<Core>()) {
  core_->onScreen.id = adnet::AdScreen::NewId();
  core_->onScreen.network = Network().DisplayName();
  core_->onScreen.adUnitId = std::move(placementId);
  core_->onScreen.widthDp = 0;
  core_->onScreen.heightDp = 50;
}

AdView::~AdView() { Dispose(); }

AdView::Events& AdView::On() { return core_->events; }

void AdView::LoadAd() { adnet::RequestAd(Network(), core_, &Events::error); }

void AdView::Show(AdPosition position) {
  if (!core_->loaded || !core_->alive) return;
  std::lock_guard lock(core_->mutex);
  core_->onScreen.edge = position == AdPosition::Top ? adnet::ScreenEdge::Top : adnet::ScreenEdge::Bottom;
  core_->onScreen.personalised = Network().CurrentPrivacy().Personalises();
  adnet::AdScreen::PutBanner(core_->onScreen);
}

void AdView::Dispose() {
  core_->alive = false;
  adnet::AdScreen::RemoveBanner(core_->onScreen.id);
}

}  // namespace adnet_b
