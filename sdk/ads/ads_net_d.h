#pragma once
// Network D: its package is started once and fetches ads by itself; the adapter only polls it
// for readiness — kBannerWaits times for the banner, kPlacementWaits times for the full-screen and
// rewarded placements, every kWaitSeconds — and shows by placement id. A rewarded video that finishes earns the reward.
#include <memory>

#include "packages/adnet_d/listener.h"
#include "sdk/ads/ads_base.h"

namespace sdk {

class AdsNetD : public AdsBase {
 public:
  static constexpr double kWaitSeconds = 0.5;
  static constexpr int kBannerWaits = 10;
  static constexpr int kPlacementWaits = 6;

  AdsNetD();

  std::string className() const override { return "AdsNetD"; }

 protected:
  void OnStart() override;
  void passConsent(const AdConsent& consent) override;
  void startNetwork() override;
  void OnDestroy() override;

  void tryLoadBanner() override;
  void revealBanner() override;
  void concealBanner() override;
  void tryLoadFull() override;
  void presentFull() override;
  void tryloadGift() override;
  void presentGift() override;

 private:
  class PackageListener;

  engine::Routine waitBannerReady();
  engine::Routine waitFullReady();
  engine::Routine waitGiftReady();
  void onFinish(const std::string& placementId, adnet_d::ShowResult result);

  std::shared_ptr<PackageListener> listener;
};

}  // namespace sdk
