#include "app/scene/dialog_motion.h"

#include <vector>

#include "engine/gfx/renderer2d.h"
#include "engine/gfx/tween.h"
#include "engine/input/clickable.h"
#include "engine/scene/node.h"
#include "game/flow/setting.h"

namespace app {

using engine::Tweens;

void DialogMotion::OnCreate() {
  if (!card) return;
  cardPosition_ = card->localPosition;
  cardScale_ = card->localScale;
}

void DialogMotion::OnEnable() {
  ++showing_;
  closing_ = false;
  SetButtonsInteractable(true);
  const bool calm = game::Setting::ReducedMotion();
  if (engine::Node* b = backdrop.Get()) {
    Tweens::KillAllOf(b);
    for (const auto& c : b->Components())
      if (auto* r = dynamic_cast<engine::Renderer2D*>(c.get())) r->color = kDim.WithAlpha(0);
    Tweens::Fade(b, kDim.a, calm ? kCalmSeconds : kInSeconds * 0.8f).SetEase(engine::Ease::OutQuad);
  }
  if (engine::Node* c = card.Get()) {
    Tweens::KillAllOf(c);
    if (calm) {
      c->localPosition = cardPosition_, c->localScale = cardScale_;
      return;
    }
    c->localPosition = cardPosition_ - RiseInCardUnits();
    c->localScale = cardScale_ * 0.82f;
    Tweens::MoveLocal(c, cardPosition_, kInSeconds).SetEase(engine::Ease::OutCubic);
    Tweens::Scale(c, cardScale_, kInSeconds).SetEase(engine::Ease::OutBack);
  }
}

void DialogMotion::Close() {
  if (closing_ || !node()->ActiveSelf()) return;
  closing_ = true;
  SetButtonsInteractable(false);
  const bool calm = game::Setting::ReducedMotion();
  const float seconds = calm ? kCalmSeconds : kOutSeconds;
  if (engine::Node* b = backdrop.Get()) {
    Tweens::KillAllOf(b);
    Tweens::Fade(b, 0, seconds);
  }
  if (engine::Node* c = card.Get(); c && !calm) {
    Tweens::KillAllOf(c);
    Tweens::MoveLocal(c, cardPosition_ - RiseInCardUnits() * 0.4f, kOutSeconds).SetEase(engine::Ease::InQuad);
    Tweens::Scale(c, cardScale_ * 0.85f, kOutSeconds).SetEase(engine::Ease::InQuad);
  }
  Tweens::Delay(*this, seconds, [this, showing = showing_] {
    if (closing_ && showing_ == showing) node()->SetActive(false);
  });
}

// The rise is the same on screen whatever units the card's parent works in.
engine::Vec3 DialogMotion::RiseInCardUnits() const {
  // Under a parent scaled by 0.5 the card moves 0.45 / 0.5 = 0.9 local units, still 0.45 in the
  // world; a zero or negative scale falls back to plain kRise, which also avoids dividing by zero.
  const engine::Node* parent = card ? card->Parent() : nullptr;
  const float scale = parent ? parent->WorldScale().y : 1;
  return {0, scale > 0 ? kRise / scale : kRise, 0};
}

void DialogMotion::SetButtonsInteractable(bool interactable) const {
  if (!card) return;
  std::vector<engine::Clickable*> buttons;
  card->GetComponentsInChildren(buttons, true);
  for (engine::Clickable* b : buttons) b->interactable = interactable;
}

}  // namespace app
