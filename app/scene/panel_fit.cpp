/*
 * Centres a panel on the camera and shrinks its card to fit the free area whenever the screen size
 * changes.
 */
#include "app/scene/panel_fit.h"

#include <algorithm>

#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"

namespace app {

void PanelFit::OnFrame() {
  if (engine::Screen::width != fittedWidth_ || engine::Screen::height != fittedHeight_) Fit();
}

void PanelFit::Fit() {
  fittedWidth_ = engine::Screen::width;
  fittedHeight_ = engine::Screen::height;
  const engine::Camera* cam = engine::Camera::Main();
  if (!cam) return;
  const float w = cam->VisibleWidth(), h = cam->VisibleHeight();
  const engine::Vec3 centre = cam->node()->WorldPosition();
  node()->SetWorldPosition({centre.x, centre.y, node()->WorldPosition().z});
  if (dimmer) dimmer->size = {w + 1, h + 1};
  if (!frame) return;
  // Converts the inset from pixels to world units; max keeps a zero height from dividing.
  const float topInset = engine::Screen::safeArea.y / std::max(1, engine::Screen::height) * h;
  const float top = h / 2 - topInset - kMargin, bottom = -h / 2 + kNativeTop * h + kMargin;
  // The limit of 1 means the card is never enlarged, and one factor for both axes keeps its
  // proportions.
  const float scale = std::min({1.f, (top - bottom) / cardSize.y, (w - 2 * kMargin) / cardSize.x});
  frame->localPosition = {0, (top + bottom) / 2, 0};
  frame->localScale = {scale, scale, 1};
}

}  // namespace app
