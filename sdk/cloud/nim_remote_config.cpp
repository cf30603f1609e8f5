// NIMhelper's remote configuration: the outcome of the process's one fetch, and the values it
// brings — the ad scheduler's region table ("ads_region") and the coin switch ("cf_show_coin").
#include <chrono>
#include <limits>
#include <stdexcept>

#include "engine/core/calendar.h"
#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "packages/cloud/remote_config.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/ads_region_parser.h"
#include "sdk/cloud/consent_helper.h"
#include "sdk/cloud/nim_helper.h"
#include "sdk/device/main_thread_dispatcher.h"
#include "sdk/device/sdk_util.h"
#include "sdk/device/service_boundary.h"

namespace sdk {
namespace {

using engine::Log;

// Local date and time, as the device shows it.
std::string dateTimeText(std::chrono::system_clock::time_point instant) {
  return engine::CalendarText(engine::LocalCalendar(SdkUtil::milisecondsAt(instant)));
}

void logFetchState(const nimbra::Future<void>& fetch) {
  if (fetch.IsCancelled())
    Log::Info("mysdk: Fetch canceled.");
  else if (fetch.IsFaulted())
    Log::Info("mysdk: Fetch encountered an error.");
  else if (fetch.IsCompleted())
    Log::Info("mysdk: Fetch completed successfully!");
}

AdsHelper& scheduler() {
  AdsHelper* ads = AdsHelper::Instance();
  if (!ads) throw std::runtime_error("no ad scheduler to take ads_region");
  return *ads;
}

}  // namespace

// Only a successful fetch is parsed; anything else leaves the configuration restored at start
// in force until the next process.
void NIMhelper::OnFetchCompleted(const nimbra::Future<void>& fetch) {
  logFetchState(fetch);
  const nimbra::ConfigInfo info = nimbra::RemoteConfig::Info();
  switch (info.lastFetchStatus) {
    case nimbra::LastFetchStatus::Success:
      nimbra::RemoteConfig::Activate();
      Log::Info("mysdk: Remote data loaded and ready (last fetch time " + dateTimeText(info.fetchTime) + ").");
      MainThreadDispatcher::Instance().Enqueue([self = engine::Ref<NIMhelper>(this)] {
        if (NIMhelper* nim = self.Get()) nim->parserConfig();
        if (ConsentHelper* consent = ConsentHelper::Instance()) CatchAndLog([&] { consent->readRemoteValues(); });
      });
      break;
    case nimbra::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == nimbra::FetchFailureReason::Throttled)
        Log::Info("mysdk: Fetch throttled until " + dateTimeText(info.throttledEndTime));
      else if (info.lastFetchFailureReason == nimbra::FetchFailureReason::Error)
        Log::Info("mysdk: Fetch failed for unknown reason");
      break;
    case nimbra::LastFetchStatus::Pending: Log::Info("mysdk: Latest Fetch call still pending."); break;
    case nimbra::LastFetchStatus::NoFetchYet: break;
  }
}

// One guard around the whole parse: whatever fails skips the rest, "cf_show_coin" included.
void NIMhelper::parserConfig() {
  CatchAndLog([&] {
    Log::Info("mysdk: parserConfig0");
    const std::string text = nimbra::RemoteConfig::GetValue(kAdsRegionValue).StringValue();
    if (!text.empty()) {
      const engine::OrderedJson regions = decodeAdsRegion(text);
      AdsHelper& ads = scheduler();
      fillRegionTable(regions, ads.adsConfigAllRegion);
      ads.configWithRegion();
    }
    parserOtherConfig();
    Log::Info("mysdk: parserConfig1");
  });
}

// Throws when the text is not a 64-bit integer, or is one outside the 32-bit range (stored
// narrowed it would be a different number); nothing is stored then.
void NIMhelper::parserOtherConfig() {
  const nimbra::ConfigValue coin = nimbra::RemoteConfig::GetValue(kShowCoinKey);
  if (coin.StringValue().empty()) return;
  const std::int64_t value = coin.LongValue();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw std::out_of_range("remote value \"cf_show_coin\" is outside the 32-bit range: " + coin.StringValue());
  engine::Preferences::SetInt(kShowCoinKey, static_cast<std::int32_t>(value));
}

}  // namespace sdk
