#pragma once
// How the change and second-chance dialogs come and go: on showing, the dimmed backdrop fades in
// while the card rises and pops to its size; Close() shrinks the card away, fades the backdrop and
// then hides the dialog. The card's buttons stop taking presses the moment the exit starts, so a
// choice is made once.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace app {

class DialogMotion : public engine::Component {
 public:
  static constexpr float kInSeconds = 0.3f;
  static constexpr float kOutSeconds = 0.16f;
  static constexpr float kRise = 0.45f;  // world units the card rises by

  engine::Ref<engine::Node> backdrop;  // optional
  engine::Ref<engine::Node> card;
  float backdropAlpha = 0.65f;

  void Close();
  bool Closing() const { return closing_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void SetButtonsInteractable(bool interactable) const;

  engine::Vec3 cardPosition_;
  engine::Vec3 cardScale_{1, 1, 1};
  bool closing_ = false;
  int showing_ = 0;  // counts the showings, so a stale exit does not hide a newer one
};

}  // namespace app
