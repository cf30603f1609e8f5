#pragma once
// The SDK's entry to the cloud services package: restores the stored identity (country, device id,
// push token), asks the device plugin for the country, waits for the package's dependency check,
// then brings up analytics, push messaging and the first remote-configuration fetch. Analytics
// events are dropped until then.
//
// One instance per process, placed in the first scene (with the main-thread dispatcher); it
// survives scene loads and a later duplicate destroys itself. Every answer that arrives on a
// package's thread reaches this object's state on the main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/world.h"
#include "packages/cloud/dependency_status.h"
#include "packages/cloud/event.h"
#include "packages/cloud/future.h"
#include "packages/cloud/messaging.h"
#include "sdk/cloud/other_game_model.h"
#include "sdk/device/device_util_client.h"

namespace sdk {

class NIMhelper : public engine::Component, public engine::ProcessSingleton<NIMhelper> {
 public:
  using InitializedMethod = std::function<void(nimbra::DependencyStatus)>;

  static constexpr const char* kCountryKey = "mem_countryId";
  static constexpr const char* kDeviceIdKey = "mem_d_id";
  static constexpr const char* kPushTokenKey = "get_gcm_id";
  static constexpr const char* kShowCoinKey = "cf_show_coin";
  static constexpr const char* kAdsRegionValue = "ads_region";
  static constexpr const char* kOtherGameListKey = "mem_list_other_game";

  std::string countryId;  // lower-case country code, "default", or empty
  std::string gcm_id;     // latest push registration token
  std::string deviceid;
  std::int32_t statusInitNim = 0;  // 1 once analytics and messaging are up

  // Raised on the main thread once a country answer has been stored; the ad scheduler binds its
  // configWithRegion() here.
  engine::Signal countryChanged;

  void getCountryCode();
  void HandleGetCountryCode(DeviceUtilClient& sender, const GetCountryCodeArgs& args);
  void initInfo4Log();

  // The readiness gate: runs callback(status) once the package's dependency check has a result,
  // on the main thread. Main thread.
  static void Initialize(InitializedMethod callback);
  static void CallInitializedMethods();

  void InitializeNimbra();
  void OnTokenReceived(const nimbra::TokenReceivedEventArgs& token);
  void OnMessageReceived(const nimbra::MessageReceivedEventArgs& message);
  engine::Routine waitPostdata(double timeDelay);

  // Remote configuration, once per process after the first fetch: the completion activates a
  // successful fetch and queues parserConfig, which rebuilds the ad scheduler's region table from
  // "ads_region", applies the device's region and then runs parserOtherConfig ("cf_show_coin").
  // Main thread.
  void OnFetchCompleted(const nimbra::Future<void>& fetch);
  void parserConfig();
  void parserOtherConfig();

  // Sends a parameterless analytics event once the services are ready; before that it is dropped.
  // While the player's consent is not known the event waits for it; after a no to analytics it
  // is dropped.
  void logEvent(const std::string& title);

  // Cross-promotion: the maker's other games, and the one whose picture was shown last. The list
  // goes to and from "mem_list_other_game" in its text form (other_game_list.h). Main thread.
  std::vector<OtherGameModel> listOtherGame;
  std::int32_t idxOther = 0;
  void parlistothergame(const std::string& data);
  void saveListOtherGame();
  // Shows the cached picture of a promoted game, drawn at random, in `uiimg`; hides it when none is
  // cached (or the country gets no promotion). Pictures not cached yet are fetched for a later call.
  void showOtherGame(engine::ScreenImage* uiimg);

  // Forgets the readiness gate's result and waiting callbacks, as a new process would (tests).
  static void ResetInitialization();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Start();
  void OnDependencyStatus(nimbra::DependencyStatus status);
  static void DependencyCheckFinished(const nimbra::Future<nimbra::DependencyStatus>& check);
  void sendEvent(const std::string& title);
  void onConsentChanged();
  void SubscribePushHandlers();
  void UnsubscribePushHandlers();

  static std::recursive_mutex& initializedMethodsLock();
  static inline std::vector<InitializedMethod> initializedMethods;
  static inline nimbra::DependencyStatus dependencyStatus = nimbra::DependencyStatus::Available;
  static inline bool initialized = false;

  std::unique_ptr<DeviceUtilClient> deviceUtilClient_;
  std::vector<std::string> eventsAwaitingConsent_;
  nimbra::SubscriptionId tokenSubscription_ = 0;
  nimbra::SubscriptionId messageSubscription_ = 0;
};

}  // namespace sdk
