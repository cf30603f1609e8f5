#include "game/flow/screen_fix.h"

#include <algorithm>

#include "engine/gfx/screen.h"
#include "engine/scene/node.h"

namespace game::UI {

float ScreenFix::OrthographicSizeFor(float widthPixels, float heightPixels) { return heightPixels / widthPixels * 2.25f + 1; }

void ScreenFix::Fit() {
  _mCamera = engine::Camera::Main();
  if (!_mCamera) return;
  const float size = OrthographicSizeFor(static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height));
  _mCamera->orthographicSize = size;
  if (size <= kTallSize) return;
  if (_leaf) _leaf->localScale = {1, 1.1f, 1};
  if (_topPanel) _topPanel->SetWorldPosition(_topPanel->WorldPosition() - engine::Vec3{0, 0.2f, 0});
  if (_spawner) _spawner->localPosition = {_spawner->localPosition.x, std::max(-kTallSize, spawnerFloor), 0};
}

}  // namespace game::UI
