#pragma once
// The contract between the ad scheduler and one ad network. AdsBase runs the protocol every
// adapter shares — load request, up to toTryLoad attempts, show, close — and leaves the network's
// own calls to the hooks below.
//
// Threads: requests come on the main thread. Networks answer on threads of their own; every answer
// (the notify* calls) is handed to the main thread before it touches the adapter, so flags,
// callbacks and the scheduler's next step only ever run there. Show outcomes (reward, close) are
// posted through the dispatcher, reward before close. An attempt the network never answers fails
// after loadTimeoutSeconds; a late answer to it is dropped.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "sdk/cloud/consent_helper.h"
#include "sdk/cloud/main_thread_handoff.h"

namespace sdk {

class AdsHelper;

enum AD_State : std::int32_t {
  AD_NONE = 0,
  AD_LOAD_FAIL = 1,
  AD_LOAD_OK = 2,
  AD_SHOW = 3,
  AD_REWARD_FAIL = 4,
  AD_REWARD_OK = 5,
  AD_CLOSE = 6,
};

using AdCallBack = std::function<void(AD_State)>;

// Catalogue of the networks; the step lists use the scheduler's registry keys instead.
enum AD_TYPE : std::int32_t {
  TYPE_NETA = 0,
  TYPE_NETB = 1,
  TYPE_NETC = 2,
  TYPE_NETD = 3,
  TYPE_NETE = 4,
};

// A screen rectangle, passed unchanged to the network.
struct AdRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// The kinds that load through attempts.
enum class AdKind { Banner, Full, Gift };

// Identifies one attempt; answers carry it so that a late answer to a finished attempt is dropped.
using AttemptId = std::uint64_t;

// The lines an adapter logs at the shared protocol steps (empty: no line). The constructor words
// them as most networks do ("mysdk: <tag> loadFull", ...); an adapter changes the ones it words
// differently.
struct AdsLogLines {
  explicit AdsLogLines(const std::string& tag);

  std::string loadBanner, loadBannerBusy;
  std::string showBanner, showBannerShown, showBannerLoad;
  std::string tryLoadBanner, tryLoadBannerOver;  // tryLoadBanner is followed by the id
  std::string hideBanner;
  std::string loadFull, loadFullBusy;
  std::string tryLoadFull, tryLoadFullOver;  // tryLoadFull is followed by the id
  std::string showFull, showFullShown;
  std::string loadGift, loadGiftBusy;
  std::string tryloadGift, tryloadGiftOver;  // tryloadGift is followed by the id
  std::string showGift, showGiftShown;
  // Rewarded close: a show callback is stored; before the reward / no-reward outcome; after it;
  // before the close.
  std::string rwHasCallback, rwReward, rwFail, rwClosed1, rwClosed2;
  std::string loadTimeout;  // followed by " banner", " full" or " gift"
  // The network's answers, logged as each step starts. fullClosedShown only when a show callback
  // is stored.
  std::string bannerLoaded, bannerFailed;
  std::string fullLoaded, fullFailed, fullClosed, fullClosedShown;
  std::string giftLoaded, giftFailed, giftRewarded, giftClosed;
  std::string notEnabled;  // a request for something the network does not offer
};

class AdsBase : public engine::Component {
 public:
  // Scene settings.
  engine::Ref<AdsHelper> advhelper;
  bool isNetA = false;
  std::string android_app_id, android_bn_id, android_native_id, android_full_id, android_gift_id;
  std::string ios_app_id, ios_bn_id, ios_native_id, ios_full_id, ios_gift_id;
  // An attempt without an answer after this long counts as failed.
  double loadTimeoutSeconds = 20;

  bool isuse = false;

  // The adapter's class name ("AdsNetB"), as the analytics events name it.
  virtual std::string className() const = 0;

  bool isFullLoaded() const { return isFullLoaded_; }
  bool isGiftloaded() const { return isGiftloaded_; }
  // Read-only views for the debug overlay.
  bool bannerLoading() const { return isBNLoading; }
  bool bannerLoaded() const { return isBNloaded; }
  bool bannerWanted() const { return isBNShow; }
  bool fullLoading() const { return isFullLoading; }
  bool giftLoading() const { return isGiftLoading; }
  // The privacy flags the network was last given; none before it was started.
  const std::optional<AdConsent>& consentGiven() const { return consent_; }

  // Gives the network the player's privacy choices through its package's consent call; the first
  // call also starts the network. The scheduler calls it once the choices are known and again
  // whenever they change, before any request.
  void applyConsent(const AdConsent& consent);

  // Start (or join) a load; the outcome reaches cb once, AD_LOAD_OK or AD_LOAD_FAIL. A request
  // while loading or loaded only replaces the stored callback (a banner request while loaded
  // starts a new load).
  virtual void loadBanner(AdCallBack cb);
  virtual void loadNative(AdCallBack cb);
  virtual void loadFull(AdCallBack cb);
  virtual void loadGift(AdCallBack cb);

  // True when a loaded banner was made visible (cb is not called); false when a load was started.
  virtual bool showBanner(std::int32_t pos, AdCallBack cb);
  // No network places banners in a rectangle: answers AD_LOAD_FAIL, false.
  virtual bool showBanner(const AdRect& poscustom, AdCallBack cb);
  virtual void hideBanner();
  // Native ads are network A's only; the others answer AD_LOAD_FAIL, false (network B without an
  // answer).
  virtual bool showNative(const AdRect& pos, AdCallBack cb);
  virtual void hideNative() {}
  // True when a ready ad was handed to the network; cb then gets the outcome on the main thread.
  // False when none was ready: cb is not called.
  virtual bool showFull(AdCallBack cb);
  virtual bool showGift(AdCallBack cb);

 protected:
  static constexpr std::int32_t toTryLoad = 2;

  explicit AdsBase(const std::string& tag);

  void OnCreate() override;

  // The network's own consent call, and its start (for the networks that are started).
  virtual void passConsent(const AdConsent&) {}
  virtual void startNetwork() {}

  // Attempts: called by the load operation of the same kind and after each failure.
  virtual void tryLoadBanner();
  virtual void tryLoadNative() {}
  virtual void tryLoadFull();
  virtual void tryloadGift();

  // Network hooks, on the main thread. A request creates the network's ad object for the trimmed
  // id, registers the handlers (which call notify* with `attempt`) and asks the network to load.
  // The defaults answer that the network does not offer the kind.
  virtual void requestBanner(AttemptId attempt);
  virtual void requestFull(AttemptId attempt);
  virtual void requestGift(AttemptId attempt);
  // Make the loaded banner visible at the position it was created with / take it off the screen.
  virtual void revealBanner() {}
  virtual void concealBanner() {}
  // A banner has just loaded: shown or kept off the screen as isBNShow says.
  virtual void placeLoadedBanner();
  // Ask the network to show its ready ad.
  virtual void presentFull() {}
  virtual void presentGift() {}

  // Network answers; any thread.
  void notifyBannerLoaded(AttemptId attempt);
  void notifyBannerFailed(AttemptId attempt);
  void notifyFullLoaded(AttemptId attempt);
  void notifyFullFailed(AttemptId attempt);
  void notifyFullClosed();
  void notifyGiftLoaded(AttemptId attempt);
  void notifyGiftFailed(AttemptId attempt);
  void notifyGiftRewarded();
  void notifyGiftClosed();
  // Runs `work` on the main thread, unless this adapter is gone by then. Any thread.
  void onMainThread(std::function<void()> work);

  // The protocol's steps for those answers, on the main thread.
  virtual void onBannerLoaded();
  virtual void onBannerFailed();
  virtual void onFullLoaded();
  virtual void onFullFailed();
  virtual void onFullClosed();
  virtual void onGiftLoaded();
  virtual void onGiftFailed();
  virtual void onGiftRewarded();
  virtual void onGiftClosed();

  // Opens a new attempt of `kind` and arms its time-out; returns its id.
  AttemptId beginAttempt(AdKind kind);
  // Ends the current request of `kind` with AD_LOAD_FAIL (the load callback is cleared first).
  void failRequest(AdKind kind);
  // Answers a request for something this network does not offer: AD_LOAD_FAIL, false.
  bool notEnabled(const AdCallBack& cb) const;
  // Calls a non-empty callback at once / posts the call to the main thread.
  static void answer(const AdCallBack& cb, AD_State state);
  void post(AdCallBack cb, AD_State state);
  void log(const std::string& line) const;

  void setFullLoaded(bool loaded) { isFullLoaded_ = loaded; }
  void setGiftloaded(bool loaded) { isGiftloaded_ = loaded; }

  AdsLogLines lines;
  const std::string tag;

  std::string appId, bannerId, nativeId, fullId, giftId;

  bool isBNLoading = false;
  bool isBNloaded = false;
  std::int32_t BNTryLoad = 0;
  bool isBNShow = false;
  std::int32_t posBanner = 0;  // 0 = top, any other value = bottom
  AdCallBack cbBanner;

  bool isNTLoading = false;
  bool isNTloaded = false;
  std::int32_t NTTryLoad = 0;
  AdCallBack cbNative;

  bool isFullLoading = false;
  std::int32_t FullTryLoad = 0;
  AdCallBack cbFullLoad;
  AdCallBack cbFullShow;

  bool isGiftLoading = false;
  std::int32_t GiftTryLoad = 0;
  bool isRewardCom = false;
  AdCallBack cbGiftLoad;
  AdCallBack cbGiftShow;

 private:
  bool isFullLoaded_ = false;
  bool isGiftloaded_ = false;

  engine::Routine loadTimeout(AdKind kind, AttemptId attempt);
  // Runs the answer's step when `attempt` is still the one in flight for `kind`.
  void onAttemptAnswer(AdKind kind, AttemptId attempt, void (AdsBase::*step)());
  bool isCurrent(AdKind kind, AttemptId attempt) const { return attempt != 0 && attempts_[index(kind)] == attempt; }
  static int index(AdKind kind) { return static_cast<int>(kind); }
  void ensureHandoff();

  std::optional<MainThreadHandoff> handoff_;
  std::optional<AdConsent> consent_;
  AttemptId nextAttempt_ = 1;
  AttemptId attempts_[3] = {};  // the attempt in flight per kind, 0 when none
};

}  // namespace sdk
