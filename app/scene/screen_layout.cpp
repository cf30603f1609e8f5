#include "app/scene/screen_layout.h"

#include <algorithm>

#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/scene/node.h"

namespace app {

void ScreenLayout::OnCreate() {
  Apply();
  engine::Screen::resized.Bind(this, [this] {
    Apply();
    if (screenFix) screenFix->Fit();
  });
}

void ScreenLayout::Apply() {
  const float w = static_cast<float>(std::max(1, engine::Screen::width));
  const float h = static_cast<float>(std::max(1, engine::Screen::height));
  const float visibleHeight = 2 * game::UI::ScreenFix::OrthographicSizeFor(w, h);
  const float visibleWidth = visibleHeight * w / h;
  if (engine::Camera* cam = engine::Camera::Main()) cam->orthographicSize = visibleHeight / 2;

  const float scale = std::min({1.f, visibleHeight / kDesignHeight, visibleWidth / kDesignWidth});
  // The safe area's top edge, in world units above the centre.
  const engine::SafeArea& safe = engine::Screen::safeArea;
  const float safeTop = visibleHeight / 2 - (safe.y / h) * visibleHeight;

  if (content) content->localScale = {scale, scale, 1};
  // A tall screen's tray sits lower (the screen fit moves it, as far as the banner allows); the board
  // follows it part of the way so the space is shared between the top bar, the board and the tray.
  const bool tall = visibleHeight / 2 > game::UI::ScreenFix::kTallSize;
  const float floor = std::min(kTrayY, TrayFloor(visibleWidth, visibleHeight, scale));
  if (screenFix) screenFix->spawnerFloor = floor;
  const float trayY = tall ? std::max(-game::UI::ScreenFix::kTallSize, floor) : kTrayY;
  const float boardDrop = (trayY - kTrayY) * kBoardFollowsTray;
  if (board) {
    board->localPosition = kBoardCentre + engine::Vec3{-3.5f * kCellScale, -3.5f * kCellScale + boardDrop, 0};
    board->localScale = {kCellScale, kCellScale, 1};
  }
  if (tray) tray->localPosition = {0, kTrayY, 0};
  if (topBar) topBar->localPosition = {0, (safeTop - kTopBarBelowTop) / scale, 0};
  if (backdrop) backdrop->size = {visibleWidth, visibleHeight};
}

float ScreenLayout::TrayFloor(float visibleWidth, float visibleHeight, float scale) {
  const float h = static_cast<float>(std::max(1, engine::Screen::height));
  const engine::SafeArea& safe = engine::Screen::safeArea;
  float bottom = -visibleHeight / 2;
  if (safe.height > 0) bottom = std::max(bottom, visibleHeight / 2 - (safe.y + safe.height) / h * visibleHeight);
  // Banners are sized in density-independent units of a 360-unit short side.
  bottom += kBannerDp * std::min(visibleWidth, visibleHeight) / 360;
  return bottom / scale + kSlotHalfHeight;
}

}  // namespace app
