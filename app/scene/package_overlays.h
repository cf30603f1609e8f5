#pragma once
// What the desktop stand-ins of the outside packages put on screen, drawn by the game window:
// the device plugin's native ad cards and its vibration (a short shake), and the games service's
// leaderboard screen (a modal overlay with a close button). Lives as long as the process.
#include <cstdint>

#include "engine/core/component.h"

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

  engine::Ref<engine::Node> cards_;
  engine::Ref<engine::Node> leaderboard_;
  std::uint64_t cardsVersion_ = 0;
  bool leaderboardDirty_ = true;
  int laidOutWidth_ = 0, laidOutHeight_ = 0;
};

}  // namespace app
