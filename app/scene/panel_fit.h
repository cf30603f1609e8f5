#pragma once
// Keeps a panel over the visible area: its dimmer covers the whole view, and its frame sits
// between the top of the safe area and the native ad that panels open in the lower part of the
// screen, shrunk when that room is smaller than the card. Fits again when the window changes.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gfx/screen_image.h"
#include "engine/scene/node.h"

namespace app {

class PanelFit : public engine::Component {
 public:
  // The native ad's top edge, as a share of the screen height from the bottom.
  static constexpr float kNativeTop = 0.0151f + 0.3577f;
  static constexpr float kMargin = 0.15f;

  engine::Ref<engine::ScreenImage> dimmer;
  engine::Ref<engine::Node> frame;
  engine::Vec2 cardSize{5, 5};

  void Fit();

 protected:
  void OnEnable() override { Fit(); }
  void OnFrame() override;

 private:
  int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace app
