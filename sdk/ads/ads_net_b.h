#pragma once
// Network B: 50-unit banners, full-screen ads and rewarded videos, every ad object registered
// with this adapter's scene object. No native ads. A rewarded video earns its reward when the
// network reports it completed or succeeded.
#include <memory>

#include "packages/adnet_b/ad_view.h"
#include "packages/adnet_b/interstitial_ad.h"
#include "packages/adnet_b/rewarded_video_ad.h"
#include "sdk/ads/ads_base.h"

namespace sdk {

class AdsNetB : public AdsBase {
 public:
  AdsNetB();

  std::string className() const override { return "AdsNetB"; }

  using AdsBase::showBanner;
  bool showBanner(std::int32_t pos, AdCallBack cb) override;
  void loadNative(AdCallBack) override {}
  bool showNative(const AdRect&, AdCallBack) override { return false; }
  bool showGift(AdCallBack cb) override;

 protected:
  void passConsent(const AdConsent& consent) override;
  void tryLoadBanner() override;
  void requestBanner(AttemptId attempt) override;
  void concealBanner() override;
  void placeLoadedBanner() override;
  void onBannerFailed() override;

  void requestFull(AttemptId attempt) override;
  void presentFull() override;

  void requestGift(AttemptId attempt) override;
  void presentGift() override;

 private:
  void placeBanner();
  void onGiftCompleted();

  std::unique_ptr<adnet_b::AdView> banner;
  // Disposed of when they close; the attempt that made each tells a closing one from a newer one.
  std::unique_ptr<adnet_b::InterstitialAd> full;
  std::unique_ptr<adnet_b::RewardedVideoAd> gift;
  AttemptId fullObject = 0;
  AttemptId giftObject = 0;
};

}  // namespace sdk
