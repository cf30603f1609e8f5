#pragma once
// Lays the game screen out for the window's shape: the board centred in the upper part, the tray
// beneath, the top bar under the top of the safe area, the backdrop over everything visible.
// The layout is made for a 9 : 16 screen; wider screens shrink it to fit, taller ones get the
// screen fit's extra room. It runs again the moment the window changes size, before the frame's
// steps, so everything placed from the camera that frame sees the new layout.
#include "engine/core/component.h"
#include "engine/gfx/screen_image.h"
#include "game/flow/screen_fix.h"

namespace app {

class ScreenLayout : public engine::Component {
 public:
  static constexpr float kDesignHeight = 10;     // visible height of a 9 : 16 screen
  static constexpr float kDesignWidth = 5.625f;  // and its width
  static constexpr float kCellScale = 0.6f;      // world size of one cell
  static constexpr engine::Vec3 kBoardCentre{0, 0.55f, 0};
  static constexpr float kTrayY = -3.2f;
  static constexpr float kTopBarBelowTop = 0.7f;
  static constexpr float kBoardFollowsTray = 0.45f;
  static constexpr float kBannerDp = 50;          // the banner along the bottom edge
  static constexpr float kSlotHalfHeight = 1.0f;  // a tray slot's touch area above its centre

  engine::Ref<engine::Node> content;  // everything that scales with the layout
  engine::Ref<engine::Node> board;    // the board's frame: cell (x, y) at local (x, y)
  engine::Ref<engine::Node> tray;     // the spawner's layout object
  engine::Ref<engine::Node> topBar;
  engine::Ref<engine::ScreenImage> backdrop;
  engine::Ref<game::UI::ScreenFix> screenFix;

  void Apply();

 protected:
  // The lowest tray centre, in the content's units, whose slots stay above the banner and inside
  // the safe area.
  static float TrayFloor(float visibleWidth, float visibleHeight, float scale);

  void OnCreate() override;
};

}  // namespace app
