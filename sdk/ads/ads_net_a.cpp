#include "sdk/ads/ads_net_a.h"

#include <utility>

#include "engine/gfx/screen.h"
#include "packages/adnet_a/network_a.h"
#include "sdk/ads/trimmed_id.h"
#include "sdk/device/service_boundary.h"

namespace sdk {

AdsNetA::AdsNetA() : AdsBase("neta") {
  lines.showFullShown = "mysdk: neta showFull 1";
  lines.fullLoaded = "mysdk: neta HandleInterstitialLoaded";
  lines.fullFailed = "mysdk: neta HandleInterstitialFailedToLoad";
  lines.fullClosed.clear();
  lines.fullClosedShown = "mysdk: neta full HandleInterstitialClosed";
  lines.notEnabled.clear();  // a rectangle banner is refused without a line
}

adnet_a::AdRequest AdsNetA::request() { return adnet_a::AdRequest{}.AddTestDevice(kTestDeviceId); }

void AdsNetA::passConsent(const AdConsent& consent) {
  adnet_a::SetRequestConfiguration({consent.childDirected, !consent.personalised});
}

// ---- banner -----------------------------------------------------------------------------------

int AdsNetA::adaptiveBannerWidth() {
  const float pixels =
      engine::Screen::safeArea.width > 0 ? engine::Screen::safeArea.width : static_cast<float>(engine::Screen::width);
  return static_cast<int>(pixels / adnet_a::DeviceScale());
}

adnet_a::AdSize AdsNetA::bannerSize() const {
  switch (typeBanner) {
    case 0: return adnet_a::AdSize::Standard();
    case 1: return adnet_a::AdSize::FullWidth();
    default: return adnet_a::AdSize::AnchoredAdaptive(adaptiveBannerWidth());
  }
}

void AdsNetA::requestBanner(AttemptId attempt) {
  // The earlier view is taken off the screen and destroyed before its pointer is replaced, so this
  // adapter holds at most one banner view.
  if (banner) {
    log("mysdk: neta tryLoadBanner destroy before load");
    banner->Hide();
    banner->Destroy();
    banner.reset();
  }
  banner = std::make_unique<adnet_a::BannerView>(TrimmedId(bannerId), bannerSize(),
                                                 posBanner == 0 ? adnet_a::AdPosition::Top : adnet_a::AdPosition::Bottom);
  // Handlers are attached before LoadAd, so an answer that comes quickly still finds them.
  auto& on = banner->On();
  on.loaded.Subscribe([this, attempt] { notifyBannerLoaded(attempt); });
  on.failedToLoad.Subscribe([this, attempt](const std::string&) { notifyBannerFailed(attempt); });
  on.opening.Subscribe([this] { onMainThread([this] { log("mysdk: neta HandleBannerAdOpened"); }); });
  on.closed.Subscribe([this] {
    onMainThread([this] {
      log("mysdk: neta HandleBannerAdClosed");
      // A closed banner clears the try count, so earlier failures do not weigh on the next load.
      BNTryLoad = 0;
    });
  });
  on.leftApplication.Subscribe([this] { onMainThread([this] { log("mysdk: neta HandleBannerAdLeftApplication"); }); });
  banner->LoadAd(request());
  log("mysdk: neta tryLoadBanner 3");
}

void AdsNetA::revealBanner() {
  if (!banner) return;
  isBNHide = false;
  banner->Show();
}

void AdsNetA::concealBanner() {
  if (!banner || !isBNloaded) return;  // one still loading is hidden by its loaded handler
  // Stays set after the view is gone, and tells placeLoadedBanner that the next view needs an
  // explicit Show.
  isBNHide = true;
  banner->Hide();
  banner->Destroy();
  // Cleared along with the view, so a destroyed banner is not taken for a loaded one and the next
  // show has to request another.
  isBNloaded = false;
  banner.reset();
}

void AdsNetA::placeLoadedBanner() {
  if (!banner) return;
  if (isBNShow) {
    log("mysdk: neta BannerAdLoaded show");
    // After a concealBanner the flag is true: Show is called once and the flag drops to false. On
    // a load with no hide before it the flag is already false and Show is skipped.
    if (std::exchange(isBNHide, false)) banner->Show();
  } else {
    log("mysdk: neta BannerAdLoaded hide");
    // The view is hidden but kept, so revealBanner can bring it up later without a new request.
    banner->Hide();
  }
}

// ---- native -----------------------------------------------------------------------------------

bool AdsNetA::ensureNative() {
  // Client creation is tried again on each call until it succeeds. The member is assigned last,
  // after both handlers are set, so a failure midway leaves it null rather than half prepared.
  if (mynative) return true;
  CatchAndLog([this] {
    auto client = std::make_unique<MyAdsNetA>();
    client->HandleOnNativeLoaded = [this](MyAdsNetA&) {
      log("mysdk: neta HandleNativeLoaded");
      // The exchange empties cbNative before the callback runs. Each stored callback is therefore
      // answered at most once, and a callback that calls showNative again can store a new one
      // without it being wiped.
      answer(std::exchange(cbNative, nullptr), AD_LOAD_OK);
    };
    client->HandleOnNativeLoadFail = [this](MyAdsNetA&) {
      log("mysdk: neta HandleNativeLoadFail");
      answer(std::exchange(cbNative, nullptr), AD_LOAD_FAIL);
    };
    mynative = std::move(client);
  });
  return mynative != nullptr;
}

// The device plugin that shows them takes no privacy flags: native ads only once personalised
// ads are allowed.
bool AdsNetA::showNative(const AdRect& pos, AdCallBack cb) {
  if (!consentGiven() || !consentGiven()->personalised) {
    log("mysdk: neta showNative refused: personalised ads not allowed");
    answer(cb, AD_LOAD_FAIL);
    return false;
  }
  cbNative = std::move(cb);
  bool asked = false;
  if (ensureNative())
    CatchAndLog([&] {
      mynative->showNative(nativeId, pos.x, pos.y, pos.width, pos.height);
      asked = true;
    });
  // A plugin that refused the request will never answer it: the chain moves on now.
  if (!asked) answer(std::exchange(cbNative, nullptr), AD_LOAD_FAIL);
  return false;
}

void AdsNetA::hideNative() {
  if (ensureNative()) CatchAndLog([this] { mynative->hideNative(); });
}

// ---- full-screen ------------------------------------------------------------------------------

void AdsNetA::requestFull(AttemptId attempt) {
  // Replaces, and so destroys, the object of an earlier request; handlers go on the new one before
  // its load starts.
  full = std::make_unique<adnet_a::InterstitialAd>(TrimmedId(fullId));
  auto& on = full->On();
  on.loaded.Subscribe([this, attempt] { notifyFullLoaded(attempt); });
  on.failedToLoad.Subscribe([this, attempt](const std::string&) { notifyFullFailed(attempt); });
  on.opening.Subscribe([this] { onMainThread([this] { FullTryLoad = 0; }); });
  on.closed.Subscribe([this] { notifyFullClosed(); });
  on.leftApplication.Subscribe([] {});
  full->LoadAd(request());
}

void AdsNetA::presentFull() {
  if (full) full->Show();
}

// ---- rewarded ---------------------------------------------------------------------------------

void AdsNetA::requestGift(AttemptId attempt) {
  gift = std::make_unique<adnet_a::RewardedAd>(TrimmedId(giftId));
  auto& on = gift->On();
  on.loaded.Subscribe([this, attempt] { notifyGiftLoaded(attempt); });
  on.failedToLoad.Subscribe([this, attempt](const std::string&) { notifyGiftFailed(attempt); });
  on.opening.Subscribe([this] { onMainThread([this] { onGiftOpening(); }); });
  on.failedToShow.Subscribe([this](const std::string&) { onMainThread([this] { onGiftFailedToShow(); }); });
  // The reward's type and amount are ignored; only the fact that it was earned is passed on.
  on.userEarnedReward.Subscribe([this](const adnet_a::Reward&) { notifyGiftRewarded(); });
  on.closed.Subscribe([this] { notifyGiftClosed(); });
  gift->LoadAd(request());
}

void AdsNetA::presentGift() {
  if (gift) gift->Show();
}

void AdsNetA::onGiftOpening() {
  log("mysdk: neta rw HandleRewardBasedVideoOpened");
  GiftTryLoad = 0;
  // The callback is passed on but not cleared, since the reward outcome and the close still have
  // to reach it after the opening.
  post(cbGiftShow, AD_SHOW);
}

void AdsNetA::onGiftFailedToShow() {
  log("mysdk: neta rw HandleRewardBasedVideoFailToShow");
  GiftTryLoad = 0;
}

}  // namespace sdk
