#pragma once
// Fits the camera to the screen's ratio at scene start, and gives tall screens (taller than
// about 1.822 : 1) a little more room for the tray.
#include "engine/core/component.h"
#include "engine/gfx/camera.h"

namespace game::UI {

class ScreenFix : public engine::Component {
 public:
  static constexpr float kTallSize = 5.1f;

  engine::Ref<engine::Camera> _mCamera;
  engine::Ref<engine::Node> _leaf;
  engine::Ref<engine::Node> _topPanel;
  engine::Ref<engine::Node> _spawner;
  // The lowest local y the spawner may take: set by the scene's layout so that on screens just
  // past the tall ratio the tray stays clear of the banner along the bottom edge.
  float spawnerFloor = -kTallSize;

  // Half the visible height for a screen of this size in pixels.
  static float OrthographicSizeFor(float widthPixels, float heightPixels);
  // Sets the camera and moves the layout objects from where they rest for a 9 : 16 screen; runs
  // at start and again whenever the scene lays itself out anew (a resized window).
  void Fit();

 protected:
  void OnStart() override { Fit(); }
};

}  // namespace game::UI
