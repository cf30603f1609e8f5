#include "sdk/ads/ads_base.h"

#include "engine/core/log.h"
#include "sdk/device/service_boundary.h"

namespace sdk {

// showFullShown and showGiftShown are left empty here, so log() prints nothing for them unless an
// adapter fills them in.
AdsLogLines::AdsLogLines(const std::string& tag) {
  const std::string p = "mysdk: " + tag + " ";
  loadBanner = p + "loadBanner";
  loadBannerBusy = p + "loadBanner isloading";
  showBanner = p + "showBanner";
  showBannerShown = p + "showBanner 1";
  showBannerLoad = p + "showBanner 10";
  tryLoadBanner = p + "tryLoadBanner = ";
  tryLoadBannerOver = p + "tryLoadBanner over trycount";
  hideBanner = p + "hideBanner";
  loadFull = p + "loadFull";
  loadFullBusy = p + "loadFull isloading or isloaded";
  tryLoadFull = p + "tryLoadFull =";
  tryLoadFullOver = p + "tryLoadFull over try";
  showFull = p + "showFull";
  loadGift = p + "loadGift";
  loadGiftBusy = p + "loadGift isloading or isloaded";
  tryloadGift = p + "tryloadGift =";
  tryloadGiftOver = p + "tryloadGift over try";
  showGift = p + "showGift";
  rwHasCallback = p + "rw _cbAD != null";
  rwReward = p + "rw _cbAD reward";
  rwFail = p + "rw _cbAD fail";
  rwClosed1 = p + "rw HandleRewardBasedVideoClosed1";
  rwClosed2 = p + "rw HandleRewardBasedVideoClosed2";
  loadTimeout = p + "load time-out";
  bannerLoaded = p + "HandleBannerAdLoaded";
  bannerFailed = p + "HandleBannerAdFailedToLoad";
  fullLoaded = p + "HandleInterstitialAdDidLoad";
  fullFailed = p + "HandleInterstitialAdDidFailWithError";
  fullClosed = p + "HandleInterstitialClosed 0";
  fullClosedShown = p + "full HandleInterstitialClosed 1";
  giftLoaded = p + "rw HandleRewardBasedVideoLoaded";
  giftFailed = p + "rw HandleRewardBasedVideoFailedToLoad";
  giftRewarded = p + "rw HandleRewardBasedVideoRewarded";
  giftClosed = p + "rw HandleRewardBasedVideoClosed";
  notEnabled = p + "tryLoadBanner not enable";
}

AdsBase::AdsBase(const std::string& networkTag) : lines(networkTag), tag(networkTag) {}

void AdsBase::OnCreate() {
  appId = android_app_id;
  bannerId = android_bn_id;
  nativeId = android_native_id;
  fullId = android_full_id;
  giftId = android_gift_id;
  ensureHandoff();
}

void AdsBase::applyConsent(const AdConsent& consent) {
  const bool first = !consent_;
  consent_ = consent;
  passConsent(consent);
  if (first) startNetwork();
}

void AdsBase::log(const std::string& line) const {
  if (!line.empty()) engine::Log::Info(line);
}

// A callback that throws is logged and never leaves the protocol half-way through a step.
void AdsBase::answer(const AdCallBack& cb, AD_State state) {
  if (cb) CatchAndLog([&] { cb(state); });
}

void AdsBase::post(AdCallBack cb, AD_State state) {
  if (!cb) return;
  // No dispatcher in this process: the caller is the main thread already. After shutdown the
  // boundary drops the answer: nothing is left to hear it.
  if (!MainThreadDispatcher::Exists() && !MainThreadDispatcher::ShutDown()) return answer(cb, state);
  CatchAndLog([&] { MainThreadDispatcher::Instance().Enqueue([cb = std::move(cb), state] { answer(cb, state); }); });
}

// ---- banner -----------------------------------------------------------------------------------

void AdsBase::loadBanner(AdCallBack cb) {
  log(lines.loadBanner);
  cbBanner = std::move(cb);
  if (isBNLoading) {
    log(lines.loadBannerBusy);
    return;
  }
  BNTryLoad = 0;
  tryLoadBanner();
}

bool AdsBase::showBanner(std::int32_t pos, AdCallBack cb) {
  log(lines.showBanner);
  isBNShow = true;
  if (isBNloaded) {
    log(lines.showBannerShown);
    revealBanner();
    return true;
  }
  log(lines.showBannerLoad);
  posBanner = pos;
  loadBanner(std::move(cb));
  return false;
}

bool AdsBase::showBanner(const AdRect&, AdCallBack cb) { return notEnabled(cb); }

void AdsBase::hideBanner() {
  log(lines.hideBanner);
  isBNShow = false;
  concealBanner();
}

void AdsBase::tryLoadBanner() {
  log(lines.tryLoadBanner + bannerId);
  // With toTryLoad at 2: the count is 0 for the first attempt, a failure makes it 1 and a second
  // attempt starts, the next failure makes it 2 and the request fails here. Full-screen and
  // rewarded ads count the same way.
  if (BNTryLoad >= toTryLoad) {
    log(lines.tryLoadBannerOver);
    failRequest(AdKind::Banner);
    return;
  }
  // The flags come before the request, since a hook may fail inside the call, as the default one
  // does through failRequest; setting isBNLoading afterwards would leave it true with no attempt
  // running, and later loads would stop at the busy check.
  isBNLoading = true;
  isBNloaded = false;
  requestBanner(beginAttempt(AdKind::Banner));
}

void AdsBase::onBannerLoaded() {
  log(lines.bannerLoaded);
  BNTryLoad = 0;
  isBNLoading = false;
  isBNloaded = true;
  placeLoadedBanner();
  // Emptied before the call, so a callback that asks for another load can store a new callback
  // without it being wiped.
  AdCallBack cb = std::exchange(cbBanner, nullptr);
  answer(cb, AD_LOAD_OK);
}

void AdsBase::placeLoadedBanner() {
  if (isBNShow)
    revealBanner();
  else
    concealBanner();
}

void AdsBase::onBannerFailed() {
  log(lines.bannerFailed);
  isBNLoading = false;
  ++BNTryLoad;
  tryLoadBanner();
}

// ---- native -----------------------------------------------------------------------------------

void AdsBase::loadNative(AdCallBack cb) { answer(cb, AD_LOAD_FAIL); }

bool AdsBase::showNative(const AdRect&, AdCallBack cb) {
  log(lines.notEnabled);
  answer(cb, AD_LOAD_FAIL);
  return false;
}

// ---- full-screen ------------------------------------------------------------------------------

void AdsBase::loadFull(AdCallBack cb) {
  log(lines.loadFull);
  cbFullLoad = std::move(cb);
  if (isFullLoading || isFullLoaded_) {
    log(lines.loadFullBusy);
    return;
  }
  FullTryLoad = 0;
  tryLoadFull();
}

void AdsBase::tryLoadFull() {
  log(lines.tryLoadFull + fullId);
  if (FullTryLoad >= toTryLoad) {
    log(lines.tryLoadFullOver);
    failRequest(AdKind::Full);
    return;
  }
  isFullLoading = true;
  isFullLoaded_ = false;
  requestFull(beginAttempt(AdKind::Full));
}

bool AdsBase::showFull(AdCallBack cb) {
  log(lines.showFull);
  cbFullShow = nullptr;
  if (!isFullLoaded_) return false;
  log(lines.showFullShown);
  isFullLoaded_ = false;
  FullTryLoad = 0;
  // Must be stored before presentFull: without a dispatcher, a close reported during that call
  // reaches onFullClosed at once and looks for it.
  cbFullShow = std::move(cb);
  presentFull();
  return true;
}

void AdsBase::onFullLoaded() {
  log(lines.fullLoaded);
  FullTryLoad = 0;
  isFullLoading = false;
  isFullLoaded_ = true;
  AdCallBack cb = std::exchange(cbFullLoad, nullptr);
  answer(cb, AD_LOAD_OK);
}

void AdsBase::onFullFailed() {
  log(lines.fullFailed);
  isFullLoading = false;
  isFullLoaded_ = false;
  ++FullTryLoad;
  tryLoadFull();
}

void AdsBase::onFullClosed() {
  log(lines.fullClosed);
  if (cbFullShow) log(lines.fullClosedShown);
  isFullLoading = false;
  isFullLoaded_ = false;
  post(std::exchange(cbFullShow, nullptr), AD_CLOSE);
  FullTryLoad = 0;
}

// ---- rewarded ---------------------------------------------------------------------------------

void AdsBase::loadGift(AdCallBack cb) {
  log(lines.loadGift);
  cbGiftLoad = std::move(cb);
  if (isGiftLoading || isGiftloaded_) {
    log(lines.loadGiftBusy);
    return;
  }
  GiftTryLoad = 0;
  tryloadGift();
}

void AdsBase::tryloadGift() {
  log(lines.tryloadGift + giftId);
  if (GiftTryLoad >= toTryLoad) {
    log(lines.tryloadGiftOver);
    failRequest(AdKind::Gift);
    return;
  }
  isGiftLoading = true;
  isGiftloaded_ = false;
  requestGift(beginAttempt(AdKind::Gift));
}

bool AdsBase::showGift(AdCallBack cb) {
  log(lines.showGift);
  cbGiftShow = nullptr;
  if (!isGiftloaded_) return false;
  log(lines.showGiftShown);
  isGiftloaded_ = false;
  GiftTryLoad = 0;
  // A reward counts for one show only; one left from an earlier show must not pay out this one.
  isRewardCom = false;
  cbGiftShow = std::move(cb);
  presentGift();
  return true;
}

void AdsBase::onGiftLoaded() {
  log(lines.giftLoaded);
  GiftTryLoad = 0;
  isGiftLoading = false;
  isGiftloaded_ = true;
  AdCallBack cb = std::exchange(cbGiftLoad, nullptr);
  answer(cb, AD_LOAD_OK);
}

void AdsBase::onGiftFailed() {
  log(lines.giftFailed);
  isGiftLoading = false;
  isGiftloaded_ = false;
  ++GiftTryLoad;
  tryloadGift();
}

void AdsBase::onGiftRewarded() {
  log(lines.giftRewarded);
  isRewardCom = true;
}

void AdsBase::onGiftClosed() {
  log(lines.giftClosed);
  isGiftLoading = false;
  isGiftloaded_ = false;
  if (cbGiftShow) {
    log(lines.rwHasCallback);
    log(isRewardCom ? lines.rwReward : lines.rwFail);
    // A close after a reward gives the callback AD_REWARD_OK and then AD_CLOSE; a close without
    // one gives AD_REWARD_FAIL and then AD_CLOSE. The callback stays stored between the two posts
    // because both need it.
    post(cbGiftShow, isRewardCom ? AD_REWARD_OK : AD_REWARD_FAIL);
  }
  log(lines.rwClosed1);
  if (cbGiftShow) {
    log(lines.rwClosed2);
    post(cbGiftShow, AD_CLOSE);
  }
  GiftTryLoad = 0;
  isRewardCom = false;
  cbGiftShow = nullptr;
}

// ---- hooks a network does not offer -----------------------------------------------------------

void AdsBase::requestBanner(AttemptId) { failRequest(AdKind::Banner); }
void AdsBase::requestFull(AttemptId) { failRequest(AdKind::Full); }
void AdsBase::requestGift(AttemptId) { failRequest(AdKind::Gift); }

void AdsBase::failRequest(AdKind kind) {
  // With 0 stored, isCurrent rejects a later answer to this attempt and its pending time-out. The
  // cases then clear the loading flag before the callback runs, so it may request the same kind
  // again.
  attempts_[index(kind)] = 0;
  AdCallBack cb;
  switch (kind) {
    case AdKind::Banner:
      isBNLoading = false;
      cb = std::exchange(cbBanner, nullptr);
      break;
    case AdKind::Full:
      isFullLoading = false;
      cb = std::exchange(cbFullLoad, nullptr);
      break;
    case AdKind::Gift:
      isGiftLoading = false;
      cb = std::exchange(cbGiftLoad, nullptr);
      break;
  }
  answer(cb, AD_LOAD_FAIL);
}

bool AdsBase::notEnabled(const AdCallBack& cb) const {
  if (cb) log(lines.notEnabled);
  answer(cb, AD_LOAD_FAIL);
  return false;
}

// ---- attempts, answers and the time-out -------------------------------------------------------

AttemptId AdsBase::beginAttempt(AdKind kind) {
  ensureHandoff();
  // One counter numbers the attempts of all kinds, starting at 1, so 0 can mean that none is in
  // flight.
  const AttemptId id = nextAttempt_++;
  attempts_[index(kind)] = id;
  // Zero or less turns the time-out off, and an attempt then waits for the network's answer.
  if (loadTimeoutSeconds > 0) StartRoutine(loadTimeout(kind, id));
  return id;
}

engine::Routine AdsBase::loadTimeout(AdKind kind, AttemptId attempt) {
  co_await engine::Wait(loadTimeoutSeconds);
  // An answer does not cancel this routine; it sleeps its full time and checks here. If attempt 7
  // failed early and 8 is running, the routine of 7 finds 8 in the slot and ends.
  if (!isCurrent(kind, attempt)) co_return;
  static const char* const names[] = {" banner", " full", " gift"};
  log(lines.loadTimeout + names[index(kind)]);
  // Must precede the switch: the failed step may open a new attempt, whose id a later reset would
  // erase.
  attempts_[index(kind)] = 0;
  switch (kind) {
    case AdKind::Banner: onBannerFailed(); break;
    case AdKind::Full: onFullFailed(); break;
    case AdKind::Gift: onGiftFailed(); break;
  }
}

// The number is compared inside the handed-over work, not on the network's thread, because
// attempts_ is main-thread state. Clearing the slot before the step turns a second answer to the
// same attempt into a no-op.
void AdsBase::onAttemptAnswer(AdKind kind, AttemptId attempt, void (AdsBase::*step)()) {
  onMainThread([this, kind, attempt, step] {
    if (!isCurrent(kind, attempt)) return;  // late answer to an attempt already settled
    attempts_[index(kind)] = 0;
    (this->*step)();
  });
}

// The pointers name AdsBase methods, yet a call through a pointer to a virtual method reaches the
// adapter's override.
void AdsBase::notifyBannerLoaded(AttemptId a) { onAttemptAnswer(AdKind::Banner, a, &AdsBase::onBannerLoaded); }
void AdsBase::notifyBannerFailed(AttemptId a) { onAttemptAnswer(AdKind::Banner, a, &AdsBase::onBannerFailed); }
void AdsBase::notifyFullLoaded(AttemptId a) { onAttemptAnswer(AdKind::Full, a, &AdsBase::onFullLoaded); }
void AdsBase::notifyFullFailed(AttemptId a) { onAttemptAnswer(AdKind::Full, a, &AdsBase::onFullFailed); }
void AdsBase::notifyGiftLoaded(AttemptId a) { onAttemptAnswer(AdKind::Gift, a, &AdsBase::onGiftLoaded); }
void AdsBase::notifyGiftFailed(AttemptId a) { onAttemptAnswer(AdKind::Gift, a, &AdsBase::onGiftFailed); }
// Close and reward reports carry no attempt number: they belong to a show, after its load attempt
// was settled.
void AdsBase::notifyFullClosed() {
  onMainThread([this] { onFullClosed(); });
}
void AdsBase::notifyGiftRewarded() {
  onMainThread([this] { onGiftRewarded(); });
}
void AdsBase::notifyGiftClosed() {
  onMainThread([this] { onGiftClosed(); });
}

void AdsBase::onMainThread(std::function<void()> work) {
  // The work captures a bare this, so the handle is checked just before it runs; an adapter
  // destroyed while the work waited is left untouched.
  const engine::Handle self = GetHandle();
  auto guarded = [self, work = std::move(work)] {
    if (engine::IsAliveHandle(self)) work();
  };
  if (handoff_)
    handoff_->Run(std::move(guarded));
  else
    guarded();  // no dispatcher in this process: requests and answers share the main thread
}

// Called at creation and again for each attempt, so a dispatcher that appears late is still picked
// up. Once made, the handoff is kept.
void AdsBase::ensureHandoff() {
  if (!handoff_ && MainThreadDispatcher::Exists()) handoff_ = MainThreadHandoff::Here();
}

}  // namespace sdk
