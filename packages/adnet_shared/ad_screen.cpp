#include "packages/adnet_shared/ad_screen.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/core/run_clock.h"

namespace adnet {
namespace {

struct OpenOverlayState {
  OverlayOnScreen view;
  std::int64_t endsAtMs = 0;  // on the run's clock
  AdScreen::OverlayEnd onEnd;
};

struct Screen {
  std::mutex mutex;
  std::vector<BannerOnScreen> banners;
  std::optional<OpenOverlayState> overlay;
  std::uint64_t version = 0;
  std::atomic<std::uint64_t> lastId{0};
};

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

int SecondsLeft(const OpenOverlayState& o) {
  const std::int64_t leftMs = o.endsAtMs - engine::RunClock::Get().ElapsedMs();
  if (leftMs <= 0) return 0;
  return static_cast<int>((leftMs + 999) / 1000);
}

// Takes the overlay down when `matches` accepts it; its end is called outside the lock.
template <class Match>
void EndIf(Match matches, bool watchedToEnd) {
  Screen& s = TheScreen();
  AdScreen::OverlayEnd onEnd;
  {
    std::lock_guard lock(s.mutex);
    // Testing and removing under one lock means that of two presses at once, the second finds no
    // overlay and the callback runs once.
    if (!s.overlay || !matches(*s.overlay)) return;
    onEnd = std::move(s.overlay->onEnd);
    s.overlay.reset();
    ++s.version;
  }
  // Called unlocked, since the callback may open another overlay or read the screen.
  if (onEnd) onEnd(watchedToEnd);
}

}  // namespace

std::vector<BannerOnScreen> AdScreen::Banners() {
  Screen& s = TheScreen();
  std::lock_guard lock(s.mutex);
  return s.banners;
}

std::optional<OverlayOnScreen> AdScreen::Overlay() {
  Screen& s = TheScreen();
  std::lock_guard lock(s.mutex);
  if (!s.overlay) return std::nullopt;
  OverlayOnScreen view = s.overlay->view;
  view.secondsLeft = SecondsLeft(*s.overlay);
  view.canClose = view.secondsLeft == 0;
  // A video watched to its end has earned its reward: skipping it then would throw that away.
  view.canSkip = view.kind == OverlayKind::RewardedVideo && !view.canClose;
  return view;
}

std::uint64_t AdScreen::Version() {
  Screen& s = TheScreen();
  std::lock_guard lock(s.mutex);
  return s.version;
}

void AdScreen::PressClose() {
  EndIf([](const OpenOverlayState& o) { return SecondsLeft(o) == 0; }, true);
}

void AdScreen::PressSkip() {
  EndIf([](const OpenOverlayState& o) { return o.view.kind == OverlayKind::RewardedVideo && SecondsLeft(o) > 0; }, false);
}

// Incrementing first makes 1 the first id, so the default 0 is not handed out; banners and
// overlays draw from the same counter.
std::uint64_t AdScreen::NewId() { return ++TheScreen().lastId; }

void AdScreen::PutBanner(BannerOnScreen banner) {
  Screen& s = TheScreen();
  std::lock_guard lock(s.mutex);
  auto it = std::find_if(s.banners.begin(), s.banners.end(), [&](const auto& b) { return b.id == banner.id; });
  if (it == s.banners.end())
    s.banners.push_back(std::move(banner));
  else
    *it = std::move(banner);
  ++s.version;
}

void AdScreen::RemoveBanner(std::uint64_t id) {
  Screen& s = TheScreen();
  std::lock_guard lock(s.mutex);
  const auto removed = std::erase_if(s.banners, [id](const auto& b) { return b.id == id; });
  if (removed) ++s.version;
}

bool AdScreen::OpenOverlay(std::uint64_t id, std::string network, OverlayKind kind, int seconds, OverlayEnd onEnd,
                           bool personalised) {
  Screen& s = TheScreen();
  std::lock_guard lock(s.mutex);
  if (s.overlay) return false;
  OpenOverlayState o;
  o.view.id = id;
  o.view.network = std::move(network);
  o.view.kind = kind;
  o.view.personalised = personalised;
  o.endsAtMs = engine::RunClock::Get().ElapsedMs() + seconds * std::int64_t{1000};
  o.onEnd = std::move(onEnd);
  s.overlay = std::move(o);
  ++s.version;
  return true;
}

void AdScreen::EndOverlay(std::uint64_t id, bool watchedToEnd) {
  EndIf([id](const OpenOverlayState& o) { return o.view.id == id; }, watchedToEnd);
}

void AdScreen::EndOverlay(bool watchedToEnd) {
  EndIf([](const OpenOverlayState&) { return true; }, watchedToEnd);
}

void AdScreen::Clear() {
  Screen& s = TheScreen();
  std::lock_guard lock(s.mutex);
  s.banners.clear();
  s.overlay.reset();
  ++s.version;
}

}  // namespace adnet
