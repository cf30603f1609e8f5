#include "sdk/ads/ads_net_d.h"

#include <utility>

#include "packages/adnet_d/banner.h"
#include "packages/adnet_d/package.h"

namespace sdk {
namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// Hears the package on its thread and hands every notification to the adapter's main thread.
class AdsNetD::PackageListener : public adnet_d::Listener {
 public:
  explicit PackageListener(AdsNetD& adapter) : adapter_(adapter) {}

  void OnReady(const std::string& placementId) override {
    // The id is captured by value because the lambda may run after this call, and the referenced
    // string, are gone.
    adapter_.onMainThread([this, placementId] { adapter_.log("mysdk: netd OnNetdAdsReady placementId=" + placementId); });
  }
  void OnError(const std::string& message) override {
    adapter_.onMainThread([this, message] { adapter_.log("mysdk: netd OnNetdAdsDidError msg=" + message); });
  }
  void OnStart(const std::string& placementId) override {
    adapter_.onMainThread([this, placementId] { adapter_.log("mysdk: netd OnNetdAdsDidStart placementId=" + placementId); });
  }
  void OnFinish(const std::string& placementId, adnet_d::ShowResult result) override {
    adapter_.onMainThread([this, placementId, result] { adapter_.onFinish(placementId, result); });
  }

 private:
  AdsNetD& adapter_;
};

AdsNetD::AdsNetD() : AdsBase("netd") {}

void AdsNetD::OnStart() {
  listener = std::make_shared<PackageListener>(*this);
  adnet_d::Package::AddListener(listener);
}

void AdsNetD::passConsent(const AdConsent& consent) {
  adnet_d::Package::SetPrivacyConsent(consent.personalised, consent.childDirected);
}

void AdsNetD::startNetwork() { adnet_d::Package::Initialize(appId, false); }

void AdsNetD::OnDestroy() {
  // The listener is null if OnStart has not run, so there may be nothing to remove.
  if (listener) adnet_d::Package::RemoveListener(listener.get());
}

// ---- banner -----------------------------------------------------------------------------------

void AdsNetD::tryLoadBanner() {
  log("mysdk: netd RequestBanner = " + bannerId);
  // Both flags are set before the routine starts, because the routine itself clears or sets them
  // when polling ends.
  isBNLoading = true;
  isBNloaded = false;
  adnet_d::Banner::Load();
  StartRoutine(waitBannerReady());
}

engine::Routine AdsNetD::waitBannerReady() {
  int count = 0;
  // At most 10 waits of 0.5 s, about 5 s in all; a banner that is already loaded skips the loop
  // without waiting.
  while (!adnet_d::Banner::IsLoaded() && count < kBannerWaits) {
    co_await engine::Wait(kWaitSeconds);
    ++count;
  }
  isBNLoading = false;
  log(std::string("mysdk: netd waitBannerReady cb=") + (cbBanner ? "AdCallBack" : ""));
  if (!cbBanner) co_return;
  // Checked again because the loop also ends when the waits run out, and the banner may have
  // loaded during the last one.
  if (adnet_d::Banner::IsLoaded()) {
    isBNloaded = true;
    // The field is emptied before the callback runs, so a new callback stored during the answer
    // survives.
    answer(std::exchange(cbBanner, nullptr), AD_LOAD_OK);
    revealBanner();
    log("mysdk: netd waitBannerReady Call show");
  } else {
    isBNloaded = false;
    answer(std::exchange(cbBanner, nullptr), AD_LOAD_FAIL);
  }
}

void AdsNetD::revealBanner() {
  adnet_d::Banner::SetPosition(posBanner == 0 ? adnet_d::BannerPosition::TopCenter : adnet_d::BannerPosition::BottomCenter);
  adnet_d::Banner::Show(bannerId);
}

void AdsNetD::concealBanner() { adnet_d::Banner::Hide(false); }

// ---- full-screen and rewarded -----------------------------------------------------------------

void AdsNetD::tryLoadFull() {
  log("mysdk: netd RequestInterstitial =" + fullId);
  isFullLoading = true;
  setFullLoaded(false);
  StartRoutine(waitFullReady());
}

engine::Routine AdsNetD::waitFullReady() {
  int count = 0;
  // At most 6 waits, about 3 s. An ad that becomes ready after 1.2 s is found at the fourth check,
  // at about 1.5 s, with count at 3.
  while (!adnet_d::Package::IsReady(fullId) && count < kPlacementWaits) {
    co_await engine::Wait(kWaitSeconds);
    ++count;
  }
  isFullLoading = false;
  if (cbFullLoad) {
    // Read once, so that the loaded flag and the answer cannot disagree.
    const bool ready = adnet_d::Package::IsReady(fullId);
    setFullLoaded(ready);
    answer(std::exchange(cbFullLoad, nullptr), ready ? AD_LOAD_OK : AD_LOAD_FAIL);
  }
  log(std::string("mysdk: netd waitFullReady isFullLoaded= ") + TrueFalse(isFullLoaded()));
}

void AdsNetD::presentFull() { adnet_d::Package::Show(fullId); }

void AdsNetD::tryloadGift() {
  log("mysdk: netd Request gift =" + giftId);
  isGiftLoading = true;
  setGiftloaded(false);
  StartRoutine(waitGiftReady());
}

engine::Routine AdsNetD::waitGiftReady() {
  int count = 0;
  while (!adnet_d::Package::IsReady(giftId) && count < kPlacementWaits) {
    co_await engine::Wait(kWaitSeconds);
    ++count;
  }
  isGiftLoading = false;
  // With no callback waiting, readiness is not recorded and the loaded flag is left alone.
  if (cbGiftLoad) {
    const bool ready = adnet_d::Package::IsReady(giftId);
    setGiftloaded(ready);
    answer(std::exchange(cbGiftLoad, nullptr), ready ? AD_LOAD_OK : AD_LOAD_FAIL);
  }
  log(std::string("mysdk: netd waitGiftReady = ") + TrueFalse(isGiftloaded()));
}

void AdsNetD::presentGift() { adnet_d::Package::Show(giftId); }

void AdsNetD::onFinish(const std::string& placementId, adnet_d::ShowResult result) {
  log("mysdk: netd OnNetdAdsDidFinish placementId =" + placementId + ", showResult=" + adnet_d::ShowResultName(result));
  if (placementId != giftId) return;
  if (result == adnet_d::ShowResult::Finished) post(cbGiftShow, AD_REWARD_OK);
  post(cbGiftShow, AD_CLOSE);
  GiftTryLoad = 0;
  isRewardCom = false;
  cbGiftShow = nullptr;
}

}  // namespace sdk
