/*
 * Sizes the camera and shifts this node so that contentSize fits the safe area. OnFrame compares
 * the screen with the values stored by the last Fit and refits only on a difference.
 */
#include "app/safe_area_fit.h"

#include <algorithm>

#include "engine/gfx/camera.h"
#include "engine/gfx/screen_image.h"
#include "engine/scene/node.h"

namespace app {

void SafeAreaFit::OnFrame() {
  const engine::SafeArea& s = engine::Screen::safeArea;
  if (engine::Screen::width != width_ || engine::Screen::height != height_ || s.x != safe_.x || s.y != safe_.y ||
      s.width != safe_.width || s.height != safe_.height)
    Fit();
}

void SafeAreaFit::Fit() {
  // Stored before the checks below, so a camera set later takes effect only when the screen
  // changes or Fit is called again.
  width_ = engine::Screen::width, height_ = engine::Screen::height, safe_ = engine::Screen::safeArea;
  if (!camera || width_ <= 0 || height_ <= 0) return;
  const float safeWidth = safe_.width > 0 ? safe_.width : static_cast<float>(width_);
  const float safeHeight = safe_.height > 0 ? safe_.height : static_cast<float>(height_);
  // The smaller ratio wins, so neither side is cut: 540 x 960 with content 10 x 20 gives min(54,
  // 48) = 48 pixels per unit.
  const float ppu = std::min(safeWidth / contentSize.x, safeHeight / contentSize.y);
  // Half the view's height in units: 960 / (2 * 48) = 10.
  camera->orthographicSize = height_ / (2 * ppu);
  // The safe area's centre is the world origin.
  const float cx = safe_.x + safeWidth / 2, cy = safe_.y + safeHeight / 2;
  // The node moves against the offset: at 48 pixels per unit, a safe centre 48 pixels below the
  // middle (y counts down) raises it by 1.
  node()->localPosition = {-(cx - width_ / 2.f) / ppu, (cy - height_ / 2.f) / ppu, node()->localPosition.z};
  if (backdrop) {
    backdrop->node()->SetWorldPosition(node()->WorldPosition());
    backdrop->size = {width_ / ppu, height_ / ppu};
  }
}

}  // namespace app
