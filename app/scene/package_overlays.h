#pragma once
// What the desktop stand-ins of the outside packages put on screen, drawn by the game window:
// the ad networks' banners and their full-screen ads and rewarded videos (a modal overlay with the
// network's name, a countdown, close, and skip until a rewarded video's end), the device plugin's
// native ad cards and its vibration (a short shake), and the games service's leaderboard screen
// (a modal overlay with a close button). Lives as long as the process.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/gfx/text_label.h"

namespace app {

class PackageOverlays : public engine::Component {
 public:
  static constexpr int kSortingOrder = 200;  // above the game screen and its panels

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void BuildNativeCards();
  void BuildLeaderboard();
  void BuildAds();
  void UpdateAdCountdown();

  engine::Ref<engine::Node> cards_;
  engine::Ref<engine::Node> leaderboard_;
  engine::Ref<engine::Node> ads_;
  engine::Ref<engine::TextLabel> countdown_;
  engine::Ref<engine::Node> skip_;
  std::uint64_t cardsVersion_ = 0;
  std::uint64_t adsVersion_ = ~0ull;
  bool leaderboardDirty_ = true;
  int laidOutWidth_ = 0, laidOutHeight_ = 0;
};

}  // namespace app
