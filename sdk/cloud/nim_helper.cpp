#include "sdk/cloud/nim_helper.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "packages/cloud/analytics.h"
#include "packages/cloud/app.h"
#include "packages/cloud/messaging.h"
#include "packages/cloud/remote_config.h"
#include "sdk/cloud/consent_helper.h"
#include "sdk/cloud/device_identifier.h"
#include "sdk/cloud/main_thread_handoff.h"
#include "sdk/device/main_thread_dispatcher.h"
#include "sdk/device/service_boundary.h"

namespace sdk {
namespace {

using engine::Log;
using engine::Preferences;

constexpr double kPostDataDelaySeconds = 10;
constexpr std::size_t kEventsAwaitingConsentLimit = 100;

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char can hold.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void NIMhelper::OnCreate() {
  if (!ClaimInstance(this)) return;
  CatchAndLog([&] {
    countryId = Preferences::GetString(kCountryKey, "");
    gcm_id = Preferences::GetString(kPushTokenKey, "");
  });
}

void NIMhelper::OnStart() {
  // A duplicate that failed to claim the instance in OnCreate must not start the services a second
  // time.
  if (Instance() != this) return;
  CatchAndLog([&] { Start(); });
}

void NIMhelper::Start() {
  Log::Info("mysdk: nim Start 0");
  if (countryId.empty() || countryId == "default") {
    try {
      Log::Info("mysdk: getcountry code");
      getCountryCode();
    } catch (const std::exception& e) {
      Log::Error(std::string("mysdk: ex=") + e.what());
      if (countryId.empty()) countryId = "default";
    }
  }
  initInfo4Log();
  statusInitNim = 0;
  if (ConsentHelper* consent = ConsentHelper::Instance())
    consent->consentChanged.Bind(this, [self = engine::Ref<NIMhelper>(this)] {
      if (self) self->onConsentChanged();
    });
  Initialize([self = engine::Ref<NIMhelper>(this)](nimbra::DependencyStatus status) {
    if (NIMhelper* nim = self.Get()) nim->OnDependencyStatus(status);
  });
}

// The client hands its answer over on the main thread; it goes with this object, and so do its
// late answers.
void NIMhelper::getCountryCode() {
  deviceUtilClient_ = std::make_unique<DeviceUtilClient>();
  // The handler is set before the request goes out, so an early answer finds it.
  deviceUtilClient_->onGetCountryCode = [this](DeviceUtilClient& sender, const GetCountryCodeArgs& args) {
    CatchAndLog([&] { HandleGetCountryCode(sender, args); });
  };
  deviceUtilClient_->GetCountryCode(false);
}

void NIMhelper::HandleGetCountryCode(DeviceUtilClient&, const GetCountryCodeArgs& args) {
  countryId = Lower(args.CountryCode);
  Log::Info("mysdk: countryId=" + countryId);
  // Member and preference are both updated before the signal is raised, so listeners see the new
  // country in either place.
  Preferences::SetString(kCountryKey, countryId);
  countryChanged.Raise();
}

void NIMhelper::initInfo4Log() {
  Log::Info("mysdk: nim initInfo4Log 0");
  deviceid = Preferences::GetString(kDeviceIdKey, "");
  // A stored id of two characters or fewer counts as missing: "ab" is replaced, "abc" kept.
  if (deviceid.size() <= 2) {
    deviceid = DeviceIdentifier::Get();
    Preferences::SetString(kDeviceIdKey, deviceid);
  }
  Log::Info("mysdk: nim initInfo4Log 1");
}

void NIMhelper::OnDependencyStatus(nimbra::DependencyStatus status) {
  if (status == nimbra::DependencyStatus::Available) {
    Log::Info("mysdk: Nimbra database ready.");
    MainThreadDispatcher::Instance().Enqueue([self = engine::Ref<NIMhelper>(this)] {
      if (NIMhelper* nim = self.Get()) CatchAndLog([&] { nim->InitializeNimbra(); });
    });
  } else {
    Log::Info("mysdk: Could not resolve all Nimbra dependencies: " + nimbra::DependencyStatusName(status));
  }
}

void NIMhelper::InitializeNimbra() {
  statusInitNim = 1;
  nimbra::App::DefaultInstance();
  sendEvent(nimbra::Analytics::kEventLogin);
  SubscribePushHandlers();
  Log::Info("mysdk: Nimbra Messaging Initialized");
  // A zero cache expiration: every start fetches fresh values. The completion comes back to the
  // main thread.
  const MainThreadHandoff handoff = MainThreadHandoff::Here();
  nimbra::RemoteConfig::FetchAsync(std::chrono::seconds(0))
      .OnCompletion([handoff, self = engine::Ref<NIMhelper>(this)](const nimbra::Future<void>& fetch) {
        CatchAndLog([&] {
          handoff.Run([self, fetch] {
            if (NIMhelper* nim = self.Get()) CatchAndLog([&] { nim->OnFetchCompleted(fetch); });
          });
        });
      });
  StartRoutine(waitPostdata(kPostDataDelaySeconds));
}

engine::Routine NIMhelper::waitPostdata(double timeDelay) {
  Log::Info("mysdk: waitPostdata 0");
  co_await engine::Wait(timeDelay);
  Log::Info("mysdk: waitPostdata 1");
}

void NIMhelper::logEvent(const std::string& title) {
  CatchAndLog([&] {
    if (statusInitNim == 1) sendEvent(title);
  });
}

void NIMhelper::sendEvent(const std::string& title) {
  const ConsentHelper* consent = ConsentHelper::Instance();
  if (consent && !consent->known()) {
    if (eventsAwaitingConsent_.size() < kEventsAwaitingConsentLimit)
      eventsAwaitingConsent_.push_back(title);
    else
      Log::Warning("mysdk: nim event " + title + " dropped: too many wait for the consent");
    return;
  }
  if (!consent || consent->analyticsAllowed()) nimbra::Analytics::LogEvent(title);
}

// The events that waited go out in their order once analytics are allowed; a no drops them.
void NIMhelper::onConsentChanged() {
  const ConsentHelper* consent = ConsentHelper::Instance();
  if (!consent || !consent->known()) return;
  const std::vector<std::string> waiting = std::exchange(eventsAwaitingConsent_, {});
  if (!consent->analyticsAllowed()) return;
  for (const std::string& title : waiting) nimbra::Analytics::LogEvent(title);
}

void NIMhelper::OnDestroy() {
  // Guarded separately so that a failed unsubscribe still lets the client go, whose handler holds
  // a raw pointer to this object.
  CatchAndLog([&] { UnsubscribePushHandlers(); });
  deviceUtilClient_.reset();
}

}  // namespace sdk
