#pragma once
// Network E: a banner that loads by showing itself, and two full-screen ad objects, one loaded as
// the automatic kind and one as the rewarded kind. A full-screen ad reads as loaded until it
// closes. No ids are passed: the package picks the ads itself.
#include <memory>

#include "packages/adnet_e/banner.h"
#include "packages/adnet_e/full_screen_ad.h"
#include "sdk/ads/ads_base.h"

namespace sdk {

class AdsNetE : public AdsBase {
 public:
  AdsNetE();

  std::string className() const override { return "AdsNetE"; }

  bool showFull(AdCallBack cb) override;

 protected:
  void passConsent(const AdConsent& consent) override;
  void requestBanner(AttemptId attempt) override;
  void revealBanner() override;
  void concealBanner() override;
  void placeLoadedBanner() override;
  void onBannerFailed() override;

  void requestFull(AttemptId attempt) override;
  void onFullFailed() override;

  void requestGift(AttemptId attempt) override;
  void presentGift() override;

 private:
  adnet_e::BannerPosition bannerPosition() const;

  std::unique_ptr<adnet_e::Banner> banner;
  std::unique_ptr<adnet_e::FullScreenAd> full;
  std::unique_ptr<adnet_e::FullScreenAd> gift;
  std::string fullError;  // the package's message for the failure being handled
};

}  // namespace sdk
