#include "sdk/ads/ads_net_c.h"

#include <utility>

namespace sdk {

AdsNetC::AdsNetC() : AdsBase("netc") { lines.loadGiftBusy = "mysdk: netc loadGift loading or loaded"; }

bool AdsNetC::notEnabled(AdCallBack cb) const {
  if (cb) {
    log("mysdk: netc tryLoadBanner not enable");
    cb(AD_LOAD_FAIL);
  }
  return false;
}

bool AdsNetC::showBanner(std::int32_t, AdCallBack cb) {
  log(lines.showBanner);
  return notEnabled(std::move(cb));
}

bool AdsNetC::showBanner(const AdRect&, AdCallBack cb) { return notEnabled(std::move(cb)); }

bool AdsNetC::showNative(const AdRect&, AdCallBack cb) {
  log("mysdk: netc tryLoadBanner not enable");
  answer(cb, AD_LOAD_FAIL);
  return false;
}

void AdsNetC::tryLoadBanner() {
  if (!cbBanner) return;
  log("mysdk: netc tryLoadBanner not enable");
  answer(std::exchange(cbBanner, nullptr), AD_LOAD_FAIL);
}

void AdsNetC::tryLoadFull() {
  if (!cbFullLoad) return;
  log("mysdk: netc tryLoadFull not enable");
  answer(std::exchange(cbFullLoad, nullptr), AD_LOAD_FAIL);
}

void AdsNetC::tryloadGift() { answer(std::exchange(cbGiftLoad, nullptr), AD_LOAD_FAIL); }

}  // namespace sdk
