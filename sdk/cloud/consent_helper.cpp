#include "sdk/cloud/consent_helper.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/store/json.h"
#include "engine/store/preferences.h"
#include "engine/store/resources.h"
#include "packages/cloud/remote_config.h"
#include "sdk/cloud/nim_helper.h"
#include "sdk/device/sdk_settings.h"
#include "sdk/device/service_boundary.h"
#include "sdk/device/url_opener.h"

namespace sdk {
namespace {

using engine::Log;
using engine::Preferences;

void log(const std::string& line) { Log::Info("mysdk: consent " + line); }
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
const char* YesNo(bool value) { return value ? "yes" : "no"; }

// The remote value as an integer; none when absent or not a number (logged).
std::optional<std::int64_t> RemoteInt(const char* key) {
  const nimbra::ConfigValue value = nimbra::RemoteConfig::GetValue(key);
  if (!value.HasValue() || value.StringValue().empty()) return std::nullopt;
  try {
    return value.LongValue();
  } catch (const std::exception&) {
    Log::Warning(std::string("mysdk: consent remote value \"") + key + "\" is not an integer: \"" + value.StringValue() +
                 "\"; ignored");
    return std::nullopt;
  }
}

}  // namespace

void ConsentHelper::OnCreate() {
  if (!ClaimInstance(this)) return;
  CatchAndLog([&] {
    answeredVersion_ = Preferences::GetInt(kAnsweredVersionKey, 0);
    ads_ = Preferences::GetInt(kAdsKey, 1) != 0;
    analytics_ = Preferences::GetInt(kAnalyticsKey, 1) != 0;
    requiredVersion_ = Preferences::GetInt(kRequiredVersionKey, 1);
    // Before the first fetch the build's own setting holds, so that even a first start's ads
    // follow it.
    const bool shipped = SdkSettings::Load().childDirected == "yes";
    childDirected_ = Preferences::GetInt(kChildDirectedKey, shipped ? 1 : 0) != 0;
    loadRegions();
  });
  if (NIMhelper* nim = NIMhelper::Instance())
    nim->countryChanged.Bind(this, [self = engine::Ref<ConsentHelper>(this)] {
      if (self) self->onCountry();
    });
}

void ConsentHelper::OnStart() {
  if (Instance() != this || regionDecided_) return;
  onCountry();
  if (!regionDecided_) StartRoutine(waitForCountry(kCountryWaitSeconds));
}

void ConsentHelper::loadRegions() {
  engine::Json json;
  std::string error;
  const bool parsed = engine::ParseJson(engine::Resources::LoadText(kRegionsResource), json, &error);
  const engine::Json* list = parsed && json.is_object() && json.contains("regions") ? &json["regions"] : nullptr;
  if (!list || !list->is_array()) {
    Log::Error("mysdk: consent regions cannot be read (" + (parsed ? std::string("no \"regions\" list") : error) +
               "); every country counts as a consent region");
    regionsReadable_ = false;
    return;
  }
  for (const engine::Json& code : *list)
    if (code.is_string() && code.get<std::string>().size() == 2)
      regions_.insert(code.get<std::string>());
    else
      Log::Warning("mysdk: consent regions: entry " + code.dump() + " is not a two-letter country code; skipped");
}

bool ConsentHelper::isConsentRegion(const std::string& country) const { return !regionsReadable_ || regions_.contains(country); }

// A country stored or just answered decides the region once; one that comes after the wait ran
// out is stored for the next start only.
void ConsentHelper::onCountry() {
  if (regionDecided_) return;
  const NIMhelper* nim = NIMhelper::Instance();
  const std::string country = nim ? nim->countryId : "";
  if (country.empty() || country == "default") return;
  log("country=" + country);
  decideRegion(isConsentRegion(country));
}

engine::Routine ConsentHelper::waitForCountry(double seconds) {
  co_await engine::Wait(seconds);
  if (regionDecided_) co_return;
  log("no country answer within " + std::to_string(static_cast<int>(seconds)) + " s: counts as a consent region");
  decideRegion(true);
}

void ConsentHelper::decideRegion(bool consentRegion) {
  regionDecided_ = true;
  inConsentRegion_ = consentRegion;
  log(std::string("region=") + TrueFalse(consentRegion));
  if (!consentRegion || answerCurrent())
    becomeKnown();
  else
    ask();
}

void ConsentHelper::ask() {
  asking_ = true;
  log("ask version=" + std::to_string(requiredVersion_));
  askRaised.Raise();
}

void ConsentHelper::becomeKnown() {
  known_ = true;
  const AdConsent ads = adConsent();
  log(std::string("known personalised=") + TrueFalse(ads.personalised) + " childDirected=" + TrueFalse(ads.childDirected) +
      " analytics=" + TrueFalse(analyticsAllowed()));
  consentChanged.Raise();
}

AdConsent ConsentHelper::adConsent() const { return {!childDirected_ && storedPersonalisedChoice(), childDirected_}; }

bool ConsentHelper::analyticsAllowed() const { return storedAnalyticsChoice(); }

// A child-directed game does not ask about ads: its answer counts as a no, should the flag go.
void ConsentHelper::answer(bool personalisedAds, bool analytics) {
  ads_ = personalisedAds && !childDirected_;
  analytics_ = analytics;
  answeredVersion_ = requiredVersion_;
  asking_ = false;
  CatchAndLog([&] {
    Preferences::SetInt(kAdsKey, ads_ ? 1 : 0);
    Preferences::SetInt(kAnalyticsKey, analytics_ ? 1 : 0);
    Preferences::SetInt(kAnsweredVersionKey, answeredVersion_);
  });
  log(std::string("answer ads=") + TrueFalse(ads_) + " analytics=" + TrueFalse(analytics_) +
      " version=" + std::to_string(answeredVersion_));
  becomeKnown();
}

void ConsentHelper::reopen() { ask(); }

void ConsentHelper::openPrivacyPage() {
  CatchAndLog([] {
    const std::string url = SdkSettings::Load().privacyPageUrl;
    log("privacy page " + url);
    UrlOpener::Open(url);
  });
}

void ConsentHelper::readRemoteValues() {
  if (const auto child = RemoteInt(kChildDirectedValue); child && (*child != 0) != childDirected_) {
    childDirected_ = *child != 0;
    Preferences::SetInt(kChildDirectedKey, childDirected_ ? 1 : 0);
    log(std::string("childDirected=") + TrueFalse(childDirected_));
    if (known_) consentChanged.Raise();
    if (asking_) askRaised.Raise();  // the panel shown drops or adds its ads question
  }
  const auto version = RemoteInt(kConsentVersionValue);
  if (!version || *version == requiredVersion_) return;
  if (*version < 1 || *version > std::numeric_limits<std::int32_t>::max()) {
    Log::Warning("mysdk: consent remote value \"consent_version\" out of range: " + std::to_string(*version) + "; ignored");
    return;
  }
  requiredVersion_ = static_cast<std::int32_t>(*version);
  Preferences::SetInt(kRequiredVersionKey, requiredVersion_);
  log("required version=" + std::to_string(requiredVersion_));
  if (regionDecided_ && inConsentRegion_ && !answerCurrent() && !asking_) ask();
}

std::string ConsentHelper::stateText() const {
  if (!regionDecided_) return "consent: waiting for the country";
  std::string text = std::string("consent: region ") + YesNo(inConsentRegion_);
  if (!known_) return text + ", waiting for the answer";
  const AdConsent ads = adConsent();
  text += std::string(", personalised ") + YesNo(ads.personalised) + ", analytics " + YesNo(analyticsAllowed()) +
          ", child-directed " + YesNo(ads.childDirected);
  return asking_ ? text + ", asking again" : text;
}

}  // namespace sdk
