#include "sdk/ads/ads_debug_overlay.h"

#include "engine/core/calendar.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/consent_helper.h"
#include "sdk/cloud/nim_helper.h"

namespace sdk {

namespace {

std::string listText(const AdsList& list) {
  if (list.empty()) return "(empty)";
  std::string text;
  for (const auto& adapter : list) {
    if (!text.empty()) text += ", ";
    text += adapter ? adapter->className() : "(gone)";
  }
  return text;
}

// Loading wins when both flags are set.
std::string kindState(bool loading, bool loaded) { return loading ? "loading" : loaded ? "ready" : "idle"; }

// Wanted is separate from the load state: "idle, wanted" means a banner was asked for and none is
// loading or loaded.
std::string bannerState(const AdsBase& a) {
  std::string state = kindState(a.bannerLoading(), a.bannerLoaded());
  return a.bannerWanted() ? state + ", wanted" : state;
}

std::string showTime(std::int64_t shown, std::int64_t now) {
  if (shown <= 0) return "never";
  return engine::CalendarText(engine::LocalCalendar(shown)) + " (" + std::to_string((now - shown) / 1000) + " s ago)";
}

std::string stepsText(const StepList& steps, std::int32_t circle) {
  const std::string text = ObjectAdsCf::stepListText(steps);
  // Exactly 1 counts as rotating, the same test the scheduler uses.
  return (text.empty() ? "(empty)" : text) + (circle == 1 ? " rotating" : "");
}

}  // namespace

std::vector<std::string> adsDebugLines(const AdsHelper& ads) {
  const ObjectAdsCf& cf = ads.adsConfigCurr;
  const NIMhelper* nim = NIMhelper::Instance();
  const std::string country = nim && !nim->countryId.empty() ? nim->countryId : "(none)";
  std::string regions;
  for (const auto& [code, record] : ads.adsConfigAllRegion) regions += (regions.empty() ? "" : ", ") + code;

  std::vector<std::string> lines;
  lines.push_back("country " + country + ", record in force: " + ads.regionInForce() + ", regions: " + regions);
  const ConsentHelper* consent = ConsentHelper::Instance();
  lines.push_back(consent ? consent->stateText() : "consent: not asked in this process");
  lines.push_back("steps: banner " + stepsText(cf.bannerStepShow, cf.isBannerCircle) + " | native " +
                  stepsText(cf.nativeStepShow, cf.isNativeCircle) + " | full " + stepsText(cf.fullStepShow, cf.isFullCircle) +
                  " | gift " + stepsText(cf.giftStepShow, cf.isGiftCircle));
  lines.push_back("full: " + std::to_string(cf.fullTotalOfday) + "/day, from level " + std::to_string(cf.fullLevelStart) +
                  ", every " + std::to_string(cf.fullDeltatime) + " ms, numover " + std::to_string(cf.fullNumover) +
                  " | gift: " + std::to_string(cf.giftTotalOfday) + "/day, every " + std::to_string(cf.giftDeltatime) + " ms");
  for (const auto& [key, ref] : ads.registry()) {
    const AdsBase* a = ref.Get();
    if (!a) {
      lines.push_back(std::to_string(key) + " (gone)");
      continue;
    }
    lines.push_back(std::to_string(key) + " " + a->className() + ": banner " + bannerState(*a) + " | full " +
                    kindState(a->fullLoading(), a->isFullLoaded()) + " | gift " + kindState(a->giftLoading(), a->isGiftloaded()));
  }
  lines.push_back("list banner: " + listText(ads.bannerList()));
  lines.push_back("list native: " + listText(ads.nativeList()));
  lines.push_back("list full: " + listText(ads.fullList()));
  lines.push_back("list gift: " + listText(ads.giftList()));
  lines.push_back("left today: full " + std::to_string(ads.fullLeftToday()) + ", gift " + std::to_string(ads.giftLeftToday()));
  const std::int64_t now = ads.now();
  lines.push_back("last full: " + showTime(ads.lastFullShow(), now));
  lines.push_back("last gift: " + showTime(ads.lastGiftShow(), now));
  return lines;
}

}  // namespace sdk
