#pragma once
// Network C: a slot that is switched off. Every load answers AD_LOAD_FAIL at once and nothing is
// ever shown, so the scheduler always moves past it.
#include "sdk/ads/ads_base.h"

namespace sdk {

class AdsNetC : public AdsBase {
 public:
  AdsNetC();

  std::string className() const override { return "AdsNetC"; }

  using AdsBase::showBanner;
  bool showBanner(std::int32_t pos, AdCallBack cb) override;

 protected:
  void tryLoadBanner() override;
  void tryLoadFull() override;
  void tryloadGift() override;
};

}  // namespace sdk
