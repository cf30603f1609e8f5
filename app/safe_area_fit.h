#pragma once
// Fits a portrait layout to any screen: the camera shows the whole content box (centred on the
// world origin) inside the screen's safe area, and the backdrop covers the whole screen. It
// refits whenever the screen's size or safe area changes.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gfx/screen.h"

namespace engine {
class Camera;
class ScreenImage;
}  // namespace engine

namespace app {

class SafeAreaFit : public engine::Component {
 public:
  engine::Vec2 contentSize{10, 20};
  engine::Camera* camera = nullptr;         // on this node
  engine::ScreenImage* backdrop = nullptr;  // stretched over the whole screen

  void Fit();

 protected:
  void OnCreate() override { Fit(); }
  void OnFrame() override;

 private:
  int width_ = 0, height_ = 0;
  engine::SafeArea safe_;
};

}  // namespace app
