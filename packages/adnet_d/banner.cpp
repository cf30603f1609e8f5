#include "packages/adnet_d/banner.h"

#include <mutex>

#include "packages/adnet_d/package.h"
#include "packages/adnet_shared/ad_screen.h"

namespace adnet_d {
namespace {

struct BannerState {
  std::mutex mutex;
  bool loading = false;
  bool loaded = false;
  BannerPosition position = BannerPosition::BottomCenter;
  std::uint64_t id = adnet::AdScreen::NewId();  // a new one after every reset
};

BannerState& TheBanner() {
  static BannerState banner;
  return banner;
}

}  // namespace

void Banner::Load() {
  BannerState& b = TheBanner();
  std::uint64_t id;
  {
    std::lock_guard lock(b.mutex);
    // Repeated calls are harmless while a load is under way or a banner is ready. After an
    // unfilled answer both flags are false, so Load can be tried again.
    if (b.loading || b.loaded) return;
    b.loading = true;
    id = b.id;
  }
  Network().AnswerLoad([id](bool filled) {
    BannerState& b = TheBanner();
    std::lock_guard lock(b.mutex);
    // An answer to a load from before a Reset carries the old id and is dropped; otherwise it
    // would mark the new banner as loaded.
    if (id != b.id) return;
    b.loading = false;
    b.loaded = filled;
  });
}

bool Banner::IsLoaded() {
  BannerState& b = TheBanner();
  std::lock_guard lock(b.mutex);
  return b.loaded;
}

void Banner::SetPosition(BannerPosition position) {
  BannerState& b = TheBanner();
  std::lock_guard lock(b.mutex);
  // Takes effect at the next Show; a banner already up is not moved.
  b.position = position;
}

void Banner::Show(const std::string& placementId) {
  BannerState& b = TheBanner();
  std::lock_guard lock(b.mutex);
  if (!b.loaded) return;
  adnet::BannerOnScreen onScreen;
  onScreen.id = b.id;
  onScreen.network = Network().DisplayName();
  onScreen.adUnitId = placementId;
  onScreen.personalised = Network().CurrentPrivacy().Personalises();
  onScreen.edge = b.position == BannerPosition::TopCenter ? adnet::ScreenEdge::Top : adnet::ScreenEdge::Bottom;
  adnet::AdScreen::PutBanner(onScreen);
}

void Banner::Hide(bool destroy) {
  BannerState& b = TheBanner();
  std::lock_guard lock(b.mutex);
  adnet::AdScreen::RemoveBanner(b.id);
  // Without destroy the banner stays loaded and Show can bring it back at once. With it, a new
  // Load is needed first.
  if (destroy) b.loaded = false;
}

void Banner::Reset() {
  BannerState& b = TheBanner();
  std::lock_guard lock(b.mutex);
  adnet::AdScreen::RemoveBanner(b.id);
  b.loading = false;
  b.loaded = false;
  b.position = BannerPosition::BottomCenter;
  b.id = adnet::AdScreen::NewId();
}

}  // namespace adnet_d
