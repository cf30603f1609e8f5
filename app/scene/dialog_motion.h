#pragma once
// How every modal panel comes and goes, so that they all feel alike: on showing, the screen dims
// while the card rises and pops to its size; Close() shrinks the card away as it sinks a little,
// lifts the dim and then hides the panel. The card's buttons stop taking presses the moment the
// exit starts, so a choice is made once. With less motion the card stays still.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace app {

class DialogMotion : public engine::Component {
 public:
  static constexpr float kInSeconds = 0.3f;
  static constexpr float kOutSeconds = 0.16f;
  static constexpr float kCalmSeconds = 0.1f;  // with less motion: only the dim fades, this quick
  static constexpr float kRise = 0.45f;        // world units the card rises by
  // The one dim every modal panel lays over the screen.
  static constexpr engine::Color kDim = engine::Color::Rgb(6, 8, 20).WithAlpha(0.62f);

  engine::Ref<engine::Node> backdrop;  // optional; its images are drawn in kDim
  engine::Ref<engine::Node> card;

  void Close();
  bool Closing() const { return closing_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  engine::Vec3 RiseInCardUnits() const;
  void SetButtonsInteractable(bool interactable) const;

  engine::Vec3 cardPosition_;
  engine::Vec3 cardScale_{1, 1, 1};
  bool closing_ = false;
  int showing_ = 0;  // counts the showings, so a stale exit does not hide a newer one
};

}  // namespace app
