#include "sdk/ads/ads_net_b.h"

#include <utility>

#include "packages/adnet_b/network_b.h"
#include "sdk/ads/trimmed_id.h"

namespace sdk {

AdsNetB::AdsNetB() : AdsBase("netb") {
  lines.loadGiftBusy = "mysdk: netb loadGift is loading or is loaded";
  lines.notEnabled.clear();  // a rectangle banner is refused without a line
}

void AdsNetB::passConsent(const AdConsent& consent) {
  adnet_b::SetPrivacySettings({consent.personalised, consent.childDirected});
}

// ---- banner -----------------------------------------------------------------------------------

bool AdsNetB::showBanner(std::int32_t pos, AdCallBack cb) {
  log(lines.showBanner);
  isBNShow = true;
  // Both tests are needed: isBNloaded can remain true after the view was disposed of, and
  // placeBanner would then use a null pointer. When the view is ready, cb is not used and true is
  // the whole answer.
  if (banner && isBNloaded) {
    log(lines.showBannerShown);
    placeBanner();
    return true;
  }
  log(lines.showBannerLoad);
  posBanner = pos;
  loadBanner(std::move(cb));
  return false;
}

void AdsNetB::tryLoadBanner() {
  // With toTryLoad 2, counts 0 and 1 go on to the base class, while 2 ends the request as failed.
  if (BNTryLoad >= toTryLoad) {
    log(lines.tryLoadBanner + bannerId);
    log(std::string("mysdk: netb tryLoadBanner over trycount cbBanner=") + (cbBanner ? "AdCallBack" : ""));
    failRequest(AdKind::Banner);
    return;
  }
  AdsBase::tryLoadBanner();
}

void AdsNetB::requestBanner(AttemptId attempt) {
  if (banner) {
    log("mysdk: netb tryLoadBanner destroy before load");
    banner->Dispose();
    banner.reset();
  }
  banner = std::make_unique<adnet_b::AdView>(TrimmedId(bannerId), adnet_b::AdSize::BannerHeight50);
  banner->Register(GetHandle());
  banner->On().loaded.Subscribe([this, attempt] { notifyBannerLoaded(attempt); });
  banner->On().error.Subscribe([this, attempt](const std::string&) { notifyBannerFailed(attempt); });
  banner->LoadAd();
  log("mysdk: netb tryLoadBanner 3");
}

void AdsNetB::placeBanner() { banner->Show(posBanner == 0 ? adnet_b::AdPosition::Top : adnet_b::AdPosition::Bottom); }

// isBNloaded stays set: the next showBanner finds no view and loads a new one.
void AdsNetB::concealBanner() {
  if (!banner || !isBNloaded) return;
  banner->Dispose();
  banner.reset();
}

void AdsNetB::placeLoadedBanner() {
  if (!banner) return;
  if (isBNShow) {
    log("mysdk: netb BannerAdLoaded show");
    placeBanner();
  } else {
    log("mysdk: netb BannerAdLoaded hide");
    // A banner that arrives when none is wanted is thrown away rather than kept hidden, so the
    // next showBanner loads a new one.
    banner->Dispose();
    banner.reset();
  }
}

void AdsNetB::onBannerFailed() {
  // Cleared before the base class handles the failure, because the flag may still be set from a
  // view that is already gone.
  isBNloaded = false;
  AdsBase::onBannerFailed();
}

// ---- full-screen ------------------------------------------------------------------------------

void AdsNetB::requestFull(AttemptId attempt) {
  log("mysdk: netb tryLoadFull load");
  full = std::make_unique<adnet_b::InterstitialAd>(TrimmedId(fullId));
  full->Register(GetHandle());
  full->On().loaded.Subscribe([this, attempt] { notifyFullLoaded(attempt); });
  full->On().error.Subscribe([this, attempt](const std::string&) { notifyFullFailed(attempt); });
  full->On().closed.Subscribe([this, attempt] {
    onMainThread([this, attempt] {
      onFullClosed();
      // The close is handled first and may lead to a new request. If attempt 4 closes and attempt
      // 5 has been made meanwhile, fullObject is 5 and the new ad survives.
      if (fullObject == attempt) full.reset();  // disposed of; a newer one is left loading
    });
  });
  fullObject = attempt;
  full->LoadAd();
}

void AdsNetB::presentFull() {
  if (full) full->Show();
}

// ---- rewarded ---------------------------------------------------------------------------------

bool AdsNetB::showGift(AdCallBack cb) {
  log(lines.showGift);
  if (!isGiftloaded()) return false;  // the stored show callback is left as it was
  // Cleared before presenting, so the same video is not offered twice. Resetting isRewardCom below
  // keeps an earlier video's completion from earning this one's reward.
  setGiftloaded(false);
  isRewardCom = false;
  cbGiftShow = std::move(cb);
  presentGift();
  return true;
}

void AdsNetB::requestGift(AttemptId attempt) {
  log("mysdk: netb tryloadGift load");
  gift = std::make_unique<adnet_b::RewardedVideoAd>(TrimmedId(giftId));
  gift->Register(GetHandle());
  gift->On().loaded.Subscribe([this, attempt] { notifyGiftLoaded(attempt); });
  gift->On().error.Subscribe([this, attempt](const std::string&) { notifyGiftFailed(attempt); });
  gift->On().completed.Subscribe([this] { onMainThread([this] { onGiftCompleted(); }); });
  gift->On().succeeded.Subscribe([this] { notifyGiftRewarded(); });
  gift->On().closed.Subscribe([this, attempt] {
    onMainThread([this, attempt] {
      onGiftClosed();
      // The same test as for full-screen ads: only the object made by the closing attempt is
      // released.
      if (giftObject == attempt) gift.reset();
    });
  });
  giftObject = attempt;
  gift->LoadAd();
}

void AdsNetB::presentGift() {
  if (gift) gift->Show();
}

void AdsNetB::onGiftCompleted() {
  log("mysdk: netb rw HandleRewardedVideoAdComplete");
  isRewardCom = true;
}

}  // namespace sdk
