#pragma once
// The process's ad scheduler. It holds the registry of network adapters, the ad records by region
// and the record in force, and one ordered list of adapters per kind of ad; for each request it
// walks that list, falling through to the next network when one fails. Full-screen ads and
// rewarded videos also obey daily allowances, intervals and a level threshold.
//
// One instance per process: the first one created registers as the Instance and survives scene
// loads; a later duplicate destroys itself. The adapters live in the same scene and are set here
// (adsNetA..adsNetE) before the creation step. Everything runs on the main thread: the adapters
// hand their networks' answers to it before they call back.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "sdk/ads/ads_base.h"
#include "sdk/ads/object_ads_cf.h"
#include "sdk/cloud/consent_helper.h"

namespace sdk {

using AdsList = std::vector<engine::Ref<AdsBase>>;

class AdsHelper : public engine::Component, public engine::ProcessSingleton<AdsHelper> {
 public:
  static constexpr const char* kCountShowFullKey = "mem_ads_count_showFull";
  static constexpr const char* kCountShowGiftKey = "mem_ads_count_showGift";
  static constexpr const char* kDayKey = "mem_ads_day_showGift";
  static constexpr const char* kMonthKey = "mem_ads_month_showGift";
  static constexpr const char* kYearKey = "mem_ads_year_showGift";
  static constexpr const char* kTimeShowFullKey = "mem_ads_t_showFull";
  static constexpr const char* kTimeShowGiftKey = "mem_ads_t_showGift";
  // The region whose record was stored last: the record restored at start-up is its.
  static constexpr const char* kRegionInForceKey = "mem_ads_region_in_force";

  AdsHelper();

  // Scene settings: the adapters, in registry order A, B, D, C, E.
  engine::Ref<AdsBase> adsNetA, adsNetB, adsNetD, adsNetC, adsNetE;
  // Milliseconds since the Unix epoch (UTC); the local calendar date is derived from it too.
  std::function<std::int64_t()> clock;

  // Records by region code, filled by the remote configuration, and the record in force.
  std::map<std::string, ObjectAdsCf> adsConfigAllRegion;
  ObjectAdsCf adsConfigCurr{"default"};

  // Banner and native ads.
  void showBanner();
  void hideBanner();
  void showNative(const AdRect& pos);
  void hideNative();

  // Applies the record of the device's country, if the map has one.
  void configWithRegion();
  // Rebuilds the four lists from the record in force.
  void buildLists();

  // Full-screen ads.
  void loadFull4ThisTurn(std::int32_t level, bool ischecknumover);
  bool isFull4Show();
  bool showFull(std::int32_t level, bool ischecknumover, AdCallBack cb);

  // Rewarded videos. showGift answers 0 when a video is being shown (cb then gets the reward
  // outcome and the close), -1 when none is left today, -2 when none was loaded (a preload is
  // started), n > 0 when about n seconds of the interval remain.
  void loadGift4ThisTurn();
  bool isGift4Show();
  std::int32_t showGift(AdCallBack cb);

  // Read-only state for the debug overlay.
  const std::map<std::int32_t, engine::Ref<AdsBase>>& registry() const { return listAds; }
  const AdsList& bannerList() const { return listStepShowBanner; }
  const AdsList& nativeList() const { return listStepShowNative; }
  const AdsList& fullList() const { return listStepShowFull; }
  const AdsList& giftList() const { return listStepShowGift; }
  // The region of the record in force; after a restart, the one whose record was stored.
  const std::string& regionInForce() const { return regionInForce_; }
  std::int32_t fullLeftToday() const { return countShowFull; }
  std::int32_t giftLeftToday() const { return countShowGift; }
  std::int64_t lastFullShow() const { return tShowFull; }
  std::int64_t lastGiftShow() const { return tShowGift; }
  std::int64_t now() const;
  // No network is started or asked before the player's privacy choices are known (always, in a
  // process without a consent helper).
  bool consentKnown() const;
  AdConsent consentInForce() const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // Requests made before the consent is known wait: true (and the kind marked waiting) then.
  bool waitsForConsent(bool& waiting);
  void onConsentChanged();

  // Banner and native chains.
  void showBannerCircle();
  void showNativeCircle();
  // Takes the next adapter of a chain by the rotation rule; none when the list is done.
  static AdsBase* takeByRotation(AdsList& list, std::int32_t& idx, bool circle);
  void buildBannerList();
  void buildNativeList();
  void buildFullList();
  void buildGiftList();
  static void buildList(AdsList& list, const StepList& steps, const std::map<std::int32_t, engine::Ref<AdsBase>>& reg);

  // Allowances and show times.
  void readDailyAllowances();
  void subCountShowfull();
  void subCountShowGift();
  // Time since `shown`; a time later than now counts as long past.
  std::int64_t elapsedSince(std::int64_t shown) const;
  void recordShow(std::int64_t& shown, const char* key);

  // Full-screen and rewarded walks and decisions.
  void loadFullCircle();
  void loadGiftCircle();
  bool checkShowFull(std::int32_t level);
  std::int32_t checkShowGift();
  bool showFullCircle();
  bool showGiftCircle();
  // Picks the first adapter of `list` with a loaded ad; in rotation it drops the ones passed
  // without an ad and the one picked.
  static AdsBase* pickLoaded(AdsList& list, bool circle, bool (AdsBase::*loaded)() const);
  static void logEvent(const std::string& title);

  std::map<std::int32_t, engine::Ref<AdsBase>> listAds;
  AdsList listStepShowBanner, listStepShowNative, listStepShowFull, listStepShowGift;
  std::string regionInForce_ = "default";

  bool isShowBannber = false;
  std::int32_t idxBanner = 0;
  AdRect posNative;
  bool isShowNatie = false;
  std::int32_t idxNative = 0;
  bool bannerWaiting_ = false, nativeWaiting_ = false, fullWaiting_ = false, giftWaiting_ = false;

  AdCallBack _cbFull;
  AdCallBack _cbGift;
  std::int32_t countShowFull = 0;
  std::int32_t idxLoadFull = 0;
  std::int64_t tShowFull = 0;
  std::int32_t deltaloverCountFull = 100;
  std::int32_t countShowGift = 0;
  std::int32_t idxLoadGift = 0;
  std::int64_t tShowGift = 0;
};

}  // namespace sdk
