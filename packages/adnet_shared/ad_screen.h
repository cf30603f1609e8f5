#pragma once
// What the stand-in ad networks put on the screen, as data the app draws: banners in their
// places and at most one modal overlay (a full-screen ad or a rewarded video with its countdown).
// The app forwards the overlay's buttons through PressClose and PressSkip. Safe from any thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace adnet {

enum class ScreenEdge { Top, Bottom };

struct BannerOnScreen {
  std::uint64_t id = 0;
  std::string network;  // e.g. "Network A"
  std::string adUnitId;
  ScreenEdge edge = ScreenEdge::Bottom;
  int widthDp = 320;  // 0: the full width of the screen
  int heightDp = 50;
  bool personalised = true;  // as the network's privacy flags allow
};

enum class OverlayKind { FullScreen, RewardedVideo };

struct OverlayOnScreen {
  std::uint64_t id = 0;
  std::string network;
  OverlayKind kind = OverlayKind::FullScreen;
  int secondsLeft = 0;    // the countdown; 0 once it has run out
  bool canClose = false;  // the close button works once the countdown has run out
  bool canSkip = false;   // a rewarded video can be skipped (without the reward) until its end
  bool personalised = true;
};

class AdScreen {
 public:
  // Called once when the overlay goes; true when the ad was watched to the end.
  using OverlayEnd = std::function<void(bool watchedToEnd)>;

  // For the app.
  static std::vector<BannerOnScreen> Banners();
  static std::optional<OverlayOnScreen> Overlay();
  // Changes whenever a banner or the overlay comes or goes; the countdown ticks on its own.
  static std::uint64_t Version();
  static void PressClose();
  static void PressSkip();

  // For the packages.
  static std::uint64_t NewId();
  static void PutBanner(BannerOnScreen banner);  // replaces the banner of the same id
  static void RemoveBanner(std::uint64_t id);
  // False when another overlay is up.
  static bool OpenOverlay(std::uint64_t id, std::string network, OverlayKind kind, int seconds, OverlayEnd onEnd,
                          bool personalised = true);
  // Ends the overlay of that id, if it is still up.
  static void EndOverlay(std::uint64_t id, bool watchedToEnd);

  // For tests and tools: ends the overlay up now, whatever its countdown says.
  static void EndOverlay(bool watchedToEnd);
  // Takes everything off the screen without telling anyone.
  static void Clear();
};

}  // namespace adnet
