#include "sdk/ads/ads_net_e.h"

#include <utility>

#include "packages/adnet_e/package.h"

namespace sdk {

AdsNetE::AdsNetE() : AdsBase("nete") {
  lines.tryLoadBannerOver = "mysdk: nete RequestBanner over trycount";
  lines.fullFailed.clear();  // onFullFailed words it with the package's message
}

void AdsNetE::passConsent(const AdConsent& consent) {
  adnet_e::Package::SetUserConsent(consent.personalised, consent.childDirected);
}

// ---- banner -----------------------------------------------------------------------------------

adnet_e::BannerPosition AdsNetE::bannerPosition() const {
  return posBanner == 0 ? adnet_e::BannerPosition::Top : adnet_e::BannerPosition::Bottom;
}

void AdsNetE::requestBanner(AttemptId attempt) {
  if (banner) {
    // The old banner's handlers are dropped before it is released, so it cannot report into the
    // new request.
    banner->On().shown.Clear();
    banner->On().loadingFailed.Clear();
    banner.reset();
  }
  banner = adnet_e::Package::NewBanner();
  banner->On().shown.Subscribe([this, attempt] { notifyBannerLoaded(attempt); });
  banner->On().loadingFailed.Subscribe([this, attempt](const std::string&) { notifyBannerFailed(attempt); });
  // This call starts the load, and it also puts the banner on screen; placeLoadedBanner hides it
  // again if it is not wanted.
  banner->Show(bannerPosition());
  log("mysdk: nete RequestBanner 3");
}

void AdsNetE::revealBanner() {
  if (banner) banner->Show(bannerPosition());
}

void AdsNetE::concealBanner() {
  // A banner still loading is not hidden here; placeLoadedBanner deals with it by looking at
  // isBNShow.
  if (banner && isBNloaded) banner->Hide();
}

void AdsNetE::placeLoadedBanner() {
  if (banner && !isBNShow) {
    log("mysdk: nete BannerAdLoaded hide");
    banner->Hide();
  }
}

void AdsNetE::onBannerFailed() {
  isBNloaded = false;
  AdsBase::onBannerFailed();
}

// ---- full-screen ------------------------------------------------------------------------------

void AdsNetE::requestFull(AttemptId attempt) {
  log("mysdk: nete tryLoadFull load");
  full = adnet_e::Package::NewFullScreenAd();
  full->On().loaded.Subscribe([this, attempt] { notifyFullLoaded(attempt); });
  full->On().loadingFailed.Subscribe([this, attempt](const std::string& message) {
    // The message must reach fullError before onFullFailed logs it, so it is handed over ahead of
    // the failure notice.
    onMainThread([this, message] { fullError = message; });
    notifyFullFailed(attempt);
  });
  full->On().closed.Subscribe([this] { notifyFullClosed(); });
  full->Load(adnet_e::FullScreenKind::Automatic);
}

bool AdsNetE::showFull(AdCallBack cb) {
  log(lines.showFull);
  // Cleared first, so a refused show leaves no earlier callback behind. On refusal cb is dropped
  // uncalled and the caller learns of it from the false result.
  cbFullShow = nullptr;
  if (!isFullLoaded()) return false;
  cbFullShow = std::move(cb);
  FullTryLoad = 0;
  if (full) full->Show();
  return true;
}

void AdsNetE::onFullFailed() {
  // Taking the message out keeps a later failure from logging it again.
  log("mysdk: nete HandleInterstitialAdDidFailWithError=" + std::exchange(fullError, ""));
  AdsBase::onFullFailed();
}

// ---- rewarded ---------------------------------------------------------------------------------

void AdsNetE::requestGift(AttemptId attempt) {
  gift = adnet_e::Package::NewFullScreenAd();
  gift->On().loaded.Subscribe([this, attempt] { notifyGiftLoaded(attempt); });
  gift->On().loadingFailed.Subscribe([this, attempt](const std::string&) { notifyGiftFailed(attempt); });
  gift->On().videoCompleted.Subscribe([this] {
    onMainThread([this] {
      log("mysdk: nete rw HandleRewardedVideoAdComplete");
      // Completion is only recorded here; the closed event is reported separately through
      // notifyGiftClosed.
      isRewardCom = true;
    });
  });
  gift->On().closed.Subscribe([this] { notifyGiftClosed(); });
  gift->Load(adnet_e::FullScreenKind::Rewarded);
}

void AdsNetE::presentGift() {
  if (gift) gift->Show();
}

}  // namespace sdk
