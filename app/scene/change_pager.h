#pragma once
// The chooser's pages as the player sees them: nothing clips the scroll view, so each button fades
// out as it slides past the edge of the view and is hidden (taking no taps) beyond it; a row of
// dots shows which page is in view.
#include <vector>

#include "engine/core/component.h"
#include "engine/gfx/sprite.h"

namespace engine {
class ScrollView;
class SpriteRenderer;
}  // namespace engine

namespace app {

class ChangePager : public engine::Component {
 public:
  static constexpr float kDotSpacing = 0.32f;
  static constexpr float kDotSize = 0.16f;
  static constexpr float kFadeWidth = 0.6f;  // a button fades out over this beyond the view's edge

  engine::Ref<engine::ScrollView> scroll;
  float viewHalfWidth = 2;         // buttons whose centre lies within this of the middle show whole
  engine::Ref<engine::Node> dots;  // the dots are made under it, one per page
  engine::SpritePtr dotSprite;
  int dotOrder = 0;

 protected:
  void OnFrame() override;

 private:
  void FadeButtons() const;
  void ShowDots();

  std::vector<engine::Ref<engine::SpriteRenderer>> dots_;
  int dotsFor_ = -1;  // the page count the dots were made for
};

}  // namespace app
