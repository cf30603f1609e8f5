#pragma once
// Network A: banners in three sizes, full-screen ads and rewarded videos through its package,
// native ads through the device plugin. The only network that reports AD_SHOW.
#include <cstdint>
#include <memory>

#include "packages/adnet_a/banner_view.h"
#include "packages/adnet_a/interstitial_ad.h"
#include "packages/adnet_a/rewarded_ad.h"
#include "sdk/ads/ads_base.h"
#include "sdk/device/my_ads_net_a.h"

#ifndef BRIXEL_NETA_TEST_DEVICE
#define BRIXEL_NETA_TEST_DEVICE "3F2A9C4E7B1D6A0582C4F9E1B7D3A6C0"
#endif

namespace sdk {

class AdsNetA : public AdsBase {
 public:
  // Every request carries it, so that this device only ever receives test ads.
  static constexpr const char* kTestDeviceId = BRIXEL_NETA_TEST_DEVICE;

  AdsNetA();

  // Banner size: 0 the standard size, 1 the full-width banner, any other value the anchored
  // adaptive banner as wide as the safe area.
  std::int32_t typeBanner = 0;

  std::string className() const override { return "AdsNetA"; }

  void loadNative(AdCallBack) override {}
  bool showNative(const AdRect& pos, AdCallBack cb) override;
  void hideNative() override;

  // The adaptive banner's width in density-independent units.
  static int adaptiveBannerWidth();

 protected:
  void passConsent(const AdConsent& consent) override;
  void requestBanner(AttemptId attempt) override;
  void revealBanner() override;
  void concealBanner() override;
  void placeLoadedBanner() override;

  void requestFull(AttemptId attempt) override;
  void presentFull() override;

  void requestGift(AttemptId attempt) override;
  void presentGift() override;

 private:
  adnet_a::AdSize bannerSize() const;
  static adnet_a::AdRequest request();
  // False when the plugin refused to make the client.
  bool ensureNative();
  void onGiftOpening();
  void onGiftFailedToShow();

  bool isBNHide = false;
  std::unique_ptr<adnet_a::BannerView> banner;
  std::unique_ptr<MyAdsNetA> mynative;
  std::unique_ptr<adnet_a::InterstitialAd> full;
  std::unique_ptr<adnet_a::RewardedAd> gift;
};

}  // namespace sdk
