#pragma once
// How the score's effects move: the pop-up centres the digits it shows, pops in, floats up and
// fades; a flash (the combo banner, a multi-line praise) springs in, holds and fades, and can hide
// itself when done so the scene can show it again.
#include <vector>

#include "engine/core/component.h"
#include "engine/gfx/tween.h"

namespace engine {
class Node;
class Renderer2D;
}  // namespace engine

namespace app {

// Its node starts at scale 0, so nothing shows before the digits are laid out.
class ScorePopup : public engine::Component {
 public:
  float scale = 1;
  float rise = 1.1f;   // local units over the whole life
  float life = 1.15f;  // seconds
  float fadeAfter = 0.6f;

 protected:
  void OnStart() override;

 private:
  void CentreShownDigits();
};

class EffectFlash : public engine::Component {
 public:
  float popFrom = 0.2f;  // share of the resting scale it springs from
  float popSeconds = 0.3f;
  float hold = 0.65f;
  float fadeSeconds = 0.25f;
  bool hideWhenDone = false;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  engine::Vec3 restScale_{1, 1, 1};
  std::vector<std::pair<engine::Renderer2D*, float>> restAlpha_;
  engine::TweenId hide_ = 0;
};

}  // namespace app
