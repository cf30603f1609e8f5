// AdsHelper: full-screen ads and rewarded videos — daily allowances, intervals, preload walks,
// show decisions and show walks.
#include <charconv>

#include "engine/core/calendar.h"
#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/nim_helper.h"

namespace sdk {

namespace {

using engine::Preferences;

void log(const std::string& line) { engine::Log::Info("mysdk: ads helper " + line); }

struct LocalDate {
  int day, month, year;
};

LocalDate localDateAt(std::int64_t ms) {
  const engine::CalendarTime t = engine::LocalCalendar(ms);
  return {t.day, t.month, t.year};
}

// Strict order by year, then month, then day: 31 December 2023 comes before 1 January 2024 because
// the year decides first. Equal dates answer false, which keeps the counters on a second start the
// same day.
bool earlier(const LocalDate& a, const LocalDate& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

// Show times are 64-bit, so they are kept as decimal text.
std::int64_t readStoredTime(const char* key) {
  // A missing key reads as "0". Text that is empty, has trailing characters such as "12ab",
  // overflows 64 bits or is negative falls back to 0, which the interval checks treat as a show
  // long ago.
  const std::string text = Preferences::GetString(key, "0");
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || value < 0) {
    engine::Log::Warning("mysdk: ads helper stored " + std::string(key) + " is not a time: \"" + text + "\"; using 0");
    return 0;
  }
  return value;
}

}  // namespace

// ---- allowances and show times ----------------------------------------------------------------

std::int64_t AdsHelper::now() const { return clock(); }

std::int64_t AdsHelper::elapsedSince(std::int64_t shown) const {
  const std::int64_t t = now();
  return shown > t ? t : t - shown;  // the clock was set back: as if nothing was shown yet
}

void AdsHelper::readDailyAllowances() {
  countShowGift = Preferences::GetInt(kCountShowGiftKey, adsConfigCurr.giftTotalOfday);
  countShowFull = Preferences::GetInt(kCountShowFullKey, adsConfigCurr.fullTotalOfday);
  const LocalDate stored{Preferences::GetInt(kDayKey, 0), Preferences::GetInt(kMonthKey, 0), Preferences::GetInt(kYearKey, 0)};
  const LocalDate today = localDateAt(now());
  if (earlier(stored, today)) {
    engine::Log::Info("mysdk: reset TotalShowGift");
    countShowGift = adsConfigCurr.giftTotalOfday;
    Preferences::SetInt(kCountShowGiftKey, countShowGift);
    Preferences::SetInt(kDayKey, today.day);
    Preferences::SetInt(kMonthKey, today.month);
    Preferences::SetInt(kYearKey, today.year);
    countShowFull = adsConfigCurr.fullTotalOfday;
    Preferences::SetInt(kCountShowFullKey, countShowFull);
  }
  tShowFull = readStoredTime(kTimeShowFullKey);
  tShowGift = readStoredTime(kTimeShowGiftKey);
}

// Stops at zero, so the counter never goes negative here, and saves at once so that a restart does
// not give the spent show back.
void AdsHelper::subCountShowfull() {
  if (countShowFull <= 0) return;
  --countShowFull;
  Preferences::SetInt(kCountShowFullKey, countShowFull);
}

void AdsHelper::subCountShowGift() {
  if (countShowGift <= 0) return;
  --countShowGift;
  Preferences::SetInt(kCountShowGiftKey, countShowGift);
}

// Updates the member passed by reference and its stored copy together, in the decimal form
// readStoredTime parses.
void AdsHelper::recordShow(std::int64_t& shown, const char* key) {
  shown = now();
  Preferences::SetString(key, std::to_string(shown));
}

void AdsHelper::logEvent(const std::string& title) {
  if (NIMhelper* nim = NIMhelper::Instance()) nim->logEvent(title);
}

// With [A, B, C] and only B loaded, both modes return B. Without rotation the list stays whole and
// the next pick starts at A again; in rotation A and B are removed and [C] remains. If nothing is
// loaded, rotation leaves the list empty, so callers rebuild it before they preload.
AdsBase* AdsHelper::pickLoaded(AdsList& list, bool circle, bool (AdsBase::*loaded)() const) {
  for (std::size_t i = 0; i < list.size();) {
    AdsBase* adapter = list[i].Get();
    const bool ready = adapter && (adapter->*loaded)();
    // The pointer was taken above because after the erase index i names the following entry; for
    // the same reason i advances only when nothing is erased.
    if (circle) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    if (ready) return adapter;
    if (!circle) ++i;
  }
  return nullptr;
}

// ---- full-screen ------------------------------------------------------------------------------

void AdsHelper::loadFull4ThisTurn(std::int32_t level, bool ischecknumover) {
  const ObjectAdsCf& cf = adsConfigCurr;
  log("loadFull4ThisTurn 1");
  log("loadFull4ThisTurn 2");
  // Looks one turn ahead, since showFull raises the counter before comparing it. With fullNumover
  // 3, counts 0 and 1 stop here; count 2 passes, and the next showFull raises it to 3 and may
  // show.
  if (ischecknumover && deltaloverCountFull + 1 < cf.fullNumover) return;
  if (level < cf.fullLevelStart) {
    log("loadFull4ThisTurn lvstart: curr=" + std::to_string(level) + ", lvs=" + std::to_string(cf.fullLevelStart));
    return;
  }
  if (countShowFull <= 0) {
    log("loadFull4ThisTurn over num show of day, to=" + std::to_string(cf.fullTotalOfday));
    return;
  }
  const std::int64_t elapsed = elapsedSince(tShowFull);
  log("loadFull4ThisTurn + d:" + std::to_string(cf.fullDeltatime) + " del_t:" + std::to_string(elapsed));
  // Preloading starts 30 s before the interval is over.
  if (elapsed < static_cast<std::int64_t>(cf.fullDeltatime) - 30000) return;
  log("loadFull4ThisTurn 2");
  if (isFull4Show()) return;
  log("loadFull4ThisTurn load");
  // The walk restarts at the first adapter. Rotation may have used up the list, and loadFullCircle
  // does nothing on an empty one.
  idxLoadFull = 0;
  if (listStepShowFull.empty()) buildFullList();
  loadFullCircle();
}

void AdsHelper::loadFullCircle() {
  if (waitsForConsent(fullWaiting_)) return;
  log("loadFullCircle idx=" + std::to_string(idxLoadFull));
  if (idxLoadFull < 0 || idxLoadFull >= static_cast<std::int32_t>(listStepShowFull.size())) return;
  AdsBase* adapter = listStepShowFull[idxLoadFull].Get();
  ++idxLoadFull;
  if (!adapter) return loadFullCircle();  // destroyed since the list was built
  adapter->loadFull([self = engine::Ref<AdsHelper>(this)](AD_State state) {
    if (state == AD_LOAD_FAIL && self) self->loadFullCircle();
  });
}

// Looks only at adapters still in the list: in rotation, one already taken out does not count even
// if it holds an ad.
bool AdsHelper::isFull4Show() {
  log("isFull4Show 1");
  for (const auto& adapter : listStepShowFull)
    if (adapter && adapter->isFullLoaded()) return true;
  return false;
}

// Applies the full interval, without the preload's head start: with fullDeltatime 60000,
// preloading may begin at 30000 ms but showing waits for 60000.
bool AdsHelper::checkShowFull(std::int32_t level) {
  const ObjectAdsCf& cf = adsConfigCurr;
  if (level < cf.fullLevelStart) {
    log("checkShowFull lvstart: curr=" + std::to_string(level) + ", lvs=" + std::to_string(cf.fullLevelStart));
    return false;
  }
  if (countShowFull <= 0) {
    log("checkShowFull over num show of day, to=" + std::to_string(cf.fullTotalOfday));
    return false;
  }
  const std::int64_t elapsed = elapsedSince(tShowFull);
  log("checkShowFull + d:" + std::to_string(cf.fullDeltatime) + " dt:" + std::to_string(elapsed));
  return elapsed >= cf.fullDeltatime;
}

// When this returns false, cb is dropped without being called. The turn counter rises even if a
// later check refuses, and goes back to 0 only after a show.
bool AdsHelper::showFull(std::int32_t level, bool ischecknumover, AdCallBack cb) {
  _cbFull = nullptr;
  log("showFull 1");
  if (ischecknumover) {
    ++deltaloverCountFull;
    log("showfull 1 count4ShowFull = " + std::to_string(deltaloverCountFull) +
        "; numOverShowFull = " + std::to_string(adsConfigCurr.fullNumover));
    if (deltaloverCountFull < adsConfigCurr.fullNumover) return false;
  }
  log("showFull 2");
  if (!checkShowFull(level)) return false;
  log("showFull 3");
  _cbFull = std::move(cb);
  if (showFullCircle()) return true;
  // Nothing was loaded, so a preload starts for a later turn; the caller still gets false.
  idxLoadFull = 0;
  _cbFull = nullptr;
  if (listStepShowFull.empty()) buildFullList();
  loadFullCircle();
  return false;
}

bool AdsHelper::showFullCircle() {
  const bool circle = adsConfigCurr.isFullCircle == 1;
  log("showFullCircle isFullCircle=" + std::to_string(adsConfigCurr.isFullCircle));
  AdsBase* chosen = pickLoaded(listStepShowFull, circle, &AdsBase::isFullLoaded);
  if (!chosen) return false;
  logEvent("Show_ads_full");
  logEvent("Show_ads_full_" + chosen->className());
  chosen->showFull(_cbFull);
  // Reached only when an adapter was picked: a turn without a loaded ad costs no allowance and
  // does not restart the interval or the turn count.
  subCountShowfull();
  recordShow(tShowFull, kTimeShowFullKey);
  deltaloverCountFull = 0;
  return true;
}

// ---- rewarded ---------------------------------------------------------------------------------

void AdsHelper::loadGift4ThisTurn() {
  log("loadGift4ThisTurn");
  // The daily allowance is the only gate here. Level, interval and an already loaded video are not
  // looked at, so each permitted call restarts the walk from the first adapter.
  if (countShowGift <= 0) {
    log("loadGift4ThisTurn countShowGift < 0");
    return;
  }
  idxLoadGift = 0;
  if (listStepShowGift.empty()) buildGiftList();
  loadGiftCircle();
}

void AdsHelper::loadGiftCircle() {
  if (waitsForConsent(giftWaiting_)) return;
  log("loadGiftCircle idx=" + std::to_string(idxLoadGift));
  if (idxLoadGift < 0 || idxLoadGift >= static_cast<std::int32_t>(listStepShowGift.size())) return;
  AdsBase* adapter = listStepShowGift[idxLoadGift].Get();
  ++idxLoadGift;
  if (!adapter) return loadGiftCircle();
  adapter->loadGift([self = engine::Ref<AdsHelper>(this)](AD_State state) {
    if (state == AD_LOAD_FAIL && self) self->loadGiftCircle();
  });
}

bool AdsHelper::isGift4Show() {
  log("isGift4Show 1");
  for (const auto& adapter : listStepShowGift)
    if (adapter && adapter->isGiftloaded()) return true;
  return false;
}

std::int32_t AdsHelper::checkShowGift() {
  const std::int32_t delta = adsConfigCurr.giftDeltatime;
  log("checkShowGift 1");
  if (countShowGift <= 0) {
    log("checkShowGift countShowGift < 0");
    return -1;
  }
  const std::int64_t elapsed = elapsedSince(tShowGift);
  log("checkShowGift + d:" + std::to_string(delta) + " dt:" + std::to_string(elapsed));
  if (elapsed >= delta) return 0;
  // Seconds left, rounded down after a 990 ms grace: 2500 ms left gives 1, 1500 ms gives 0.
  return (delta - static_cast<std::int32_t>(elapsed) - 990) / 1000;
}

std::int32_t AdsHelper::showGift(AdCallBack cb) {
  log("showGift");
  _cbGift = nullptr;
  const std::int32_t decision = checkShowGift();
  // Zero can also come from the rounding: with giftDeltatime 60000 and 58500 ms elapsed, (1500 -
  // 990) / 1000 is 0, so a video may start up to 1989 ms before the interval ends. Any other value
  // returns before cb is stored.
  if (decision != 0) return decision;
  log("showGift 1");
  _cbGift = std::move(cb);
  if (showGiftCircle()) return 0;
  idxLoadGift = 0;
  _cbGift = nullptr;
  if (listStepShowGift.empty()) buildGiftList();
  loadGiftCircle();
  return -2;
}

bool AdsHelper::showGiftCircle() {
  const bool circle = adsConfigCurr.isGiftCircle == 1;
  log("showGiftCircle isGiftCircle=" + std::to_string(adsConfigCurr.isGiftCircle));
  AdsBase* chosen = pickLoaded(listStepShowGift, circle, &AdsBase::isGiftloaded);
  if (!chosen) return false;
  logEvent("Show_ads_gift");
  logEvent("Show_ads_gift_" + chosen->className());
  chosen->showGift(_cbGift);
  subCountShowGift();
  recordShow(tShowGift, kTimeShowGiftKey);
  return true;
}

}  // namespace sdk
