/*
 * The load methods empty the stored callback's field before handing the callback on, so a request
 * made from inside the callback is not wiped afterwards.
 */
#include "sdk/ads/ads_net_c.h"

#include <utility>

namespace sdk {

AdsNetC::AdsNetC() : AdsBase("netc") { lines.loadGiftBusy = "mysdk: netc loadGift loading or loaded"; }

bool AdsNetC::showBanner(std::int32_t, AdCallBack cb) {
  log(lines.showBanner);
  return notEnabled(cb);
}

void AdsNetC::tryLoadBanner() { notEnabled(std::exchange(cbBanner, nullptr)); }

void AdsNetC::tryLoadFull() {
  // Without a waiting callback there is nothing to log or answer.
  if (!cbFullLoad) return;
  log("mysdk: netc tryLoadFull not enable");
  answer(std::exchange(cbFullLoad, nullptr), AD_LOAD_FAIL);
}

void AdsNetC::tryloadGift() { answer(std::exchange(cbGiftLoad, nullptr), AD_LOAD_FAIL); }

}  // namespace sdk
