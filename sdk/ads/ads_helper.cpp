#include "sdk/ads/ads_helper.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "sdk/cloud/nim_helper.h"
#include "sdk/device/sdk_util.h"

namespace sdk {

namespace {
void log(const std::string& line) { engine::Log::Info("mysdk: ads helper " + line); }
}  // namespace

AdsHelper::AdsHelper() : clock(&SdkUtil::systemCurrentMiliseconds) {}

void AdsHelper::OnCreate() {
  if (!ClaimInstance(this)) return;
  const std::pair<std::int32_t, engine::Ref<AdsBase>> keyed[] = {
      {0, adsNetA}, {1, adsNetB}, {2, adsNetD}, {3, adsNetC}, {4, adsNetE}};
  for (const auto& [key, adapter] : keyed)
    if (adapter) listAds[key] = adapter;
  adsConfigAllRegion.clear();
  adsConfigCurr = ObjectAdsCf("default");
  adsConfigAllRegion.insert_or_assign(adsConfigCurr.countrycode, adsConfigCurr);
  regionInForce_ = engine::Preferences::GetString(kRegionInForceKey, "default");
  readDailyAllowances();
}

void AdsHelper::OnStart() {
  buildLists();
  // The cloud services raise this whenever the device's country is known or changes.
  if (NIMhelper* nim = NIMhelper::Instance())
    nim->countryChanged.Bind(this, [self = engine::Ref<AdsHelper>(this)] {
      if (self) self->configWithRegion();
    });
  ConsentHelper* consent = ConsentHelper::Instance();
  if (consent)
    consent->consentChanged.Bind(this, [self = engine::Ref<AdsHelper>(this)] {
      if (self) self->onConsentChanged();
    });
  if (!consent || consent->known()) onConsentChanged();
}

// ---- consent ----------------------------------------------------------------------------------

bool AdsHelper::consentKnown() const {
  const ConsentHelper* consent = ConsentHelper::Instance();
  return !consent || consent->known();
}

AdConsent AdsHelper::consentInForce() const {
  const ConsentHelper* consent = ConsentHelper::Instance();
  return consent ? consent->adConsent() : AdConsent{};
}

bool AdsHelper::waitsForConsent(bool& waiting) {
  if (consentKnown()) return false;
  if (!std::exchange(waiting, true)) log("request waits for the consent");
  return true;
}

// The networks get the choices first (the first time also starts them); then the requests that
// waited go out in the order the game makes them at start.
void AdsHelper::onConsentChanged() {
  if (!consentKnown()) return;
  const AdConsent consent = consentInForce();
  log(std::string("consent personalised=") + (consent.personalised ? "True" : "False") +
      " childDirected=" + (consent.childDirected ? "True" : "False"));
  for (const auto& [key, adapter] : listAds)
    if (adapter) adapter->applyConsent(consent);
  if (!consent.personalised)
    for (const auto& [key, adapter] : listAds)
      if (adapter) adapter->hideNative();
  if (std::exchange(bannerWaiting_, false) && isShowBannber) showBannerCircle();
  if (std::exchange(nativeWaiting_, false) && isShowNatie) showNativeCircle();
  if (std::exchange(fullWaiting_, false)) loadFullCircle();
  if (std::exchange(giftWaiting_, false)) loadGiftCircle();
}

// ---- lists and region -------------------------------------------------------------------------

void AdsHelper::buildList(AdsList& list, const StepList& steps, const std::map<std::int32_t, engine::Ref<AdsBase>>& reg) {
  list.clear();
  for (std::int32_t key : steps)
    if (auto it = reg.find(key); it != reg.end()) list.push_back(it->second);
}

void AdsHelper::buildBannerList() { buildList(listStepShowBanner, adsConfigCurr.bannerStepShow, listAds); }
void AdsHelper::buildFullList() { buildList(listStepShowFull, adsConfigCurr.fullStepShow, listAds); }
void AdsHelper::buildGiftList() { buildList(listStepShowGift, adsConfigCurr.giftStepShow, listAds); }
// Native ads come from network A only, whatever the record says.
void AdsHelper::buildNativeList() { buildList(listStepShowNative, {0}, listAds); }

void AdsHelper::buildLists() {
  buildBannerList();
  buildNativeList();
  buildFullList();
  buildGiftList();
}

void AdsHelper::configWithRegion() {
  NIMhelper* nim = NIMhelper::Instance();
  const std::string id = nim && !nim->countryId.empty() ? nim->countryId : "default";
  log("cf ads=" + id);
  auto it = adsConfigAllRegion.find(id);
  if (it == adsConfigAllRegion.end()) return;
  log("cf1 ads=" + id);
  adsConfigCurr = it->second;
  regionInForce_ = id;
  adsConfigCurr.saveStash();
  engine::Preferences::SetString(kRegionInForceKey, id);
  buildLists();
}

// ---- rotation ---------------------------------------------------------------------------------

AdsBase* AdsHelper::takeByRotation(AdsList& list, std::int32_t& idx, bool circle) {
  // From {A, B, C} at index 0, both modes return A. With circle, A is removed and the index stays
  // 0, so the next show starts at B; without it, the list is kept and the index becomes 1. Either
  // way the position moves on even when the network is gone, which lets the callers' loops end.
  if (idx < 0 || idx >= static_cast<std::int32_t>(list.size())) return nullptr;
  AdsBase* taken = list[idx].Get();
  if (circle) {
    idx = 0;
    list.erase(list.begin());
  } else {
    ++idx;
  }
  return taken;
}

// ---- banner -----------------------------------------------------------------------------------

void AdsHelper::showBanner() {
  log("showBanner 1");
  log("showBanner 2");
  idxBanner = 0;
  isShowBannber = true;
  // Rotation empties the list over successive shows; rebuilding starts the round again.
  if (listStepShowBanner.empty()) buildBannerList();
  showBannerCircle();
}

void AdsHelper::showBannerCircle() {
  if (waitsForConsent(bannerWaiting_)) return;
  log("showBannerCircle isBannerCircle=" + std::to_string(adsConfigCurr.isBannerCircle));
  while (!listStepShowBanner.empty()) {
    const bool inList = idxBanner >= 0 && idxBanner < static_cast<std::int32_t>(listStepShowBanner.size());
    if (!inList) return;
    AdsBase* adapter = takeByRotation(listStepShowBanner, idxBanner, adsConfigCurr.isBannerCircle == 1);
    if (!adapter) continue;  // destroyed since the list was built: the next one is tried
    adapter->showBanner(1, [self = engine::Ref<AdsHelper>(this)](AD_State state) {
      if (state == AD_LOAD_FAIL && self && self->isShowBannber) self->showBannerCircle();
    });
    return;
  }
}

void AdsHelper::hideBanner() {
  isShowBannber = false;
  for (const auto& [key, adapter] : listAds)
    if (adapter) adapter->hideBanner();
}

// ---- native -----------------------------------------------------------------------------------

void AdsHelper::showNative(const AdRect& pos) {
  log("showNative 1");
  log("showNative 2");
  if (listStepShowNative.empty()) buildNativeList();
  idxNative = 0;
  isShowNatie = true;
  // Kept for a retry, which needs the rectangle again after a network fails.
  posNative = pos;
  showNativeCircle();
}

void AdsHelper::showNativeCircle() {
  if (waitsForConsent(nativeWaiting_)) return;
  log("showNativeCircle isNativeCircle=" + std::to_string(adsConfigCurr.isNativeCircle));
  while (!listStepShowNative.empty()) {
    const bool inList = idxNative >= 0 && idxNative < static_cast<std::int32_t>(listStepShowNative.size());
    if (!inList) return;
    AdsBase* adapter = takeByRotation(listStepShowNative, idxNative, adsConfigCurr.isNativeCircle == 1);
    if (!adapter) continue;
    adapter->showNative(posNative, [self = engine::Ref<AdsHelper>(this)](AD_State state) {
      if (state == AD_LOAD_FAIL && self && self->isShowNatie) self->showNativeCircle();
    });
    return;
  }
}

void AdsHelper::hideNative() {
  isShowNatie = false;
  for (const auto& [key, adapter] : listAds)
    if (adapter) adapter->hideNative();
}

}  // namespace sdk
