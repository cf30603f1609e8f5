/*
 * Animates a dialog in when it is enabled and out on Close(), hiding its node once the exit is
 * over. OnCreate records the card's resting pose, and both ways work from that record, so an
 * interrupted tween does not shift it.
 */
#include "app/scene/change_dialog.h"

#include <vector>

#include "engine/gfx/renderer2d.h"
#include "engine/gfx/tween.h"
#include "engine/input/clickable.h"
#include "engine/scene/node.h"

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
  if (engine::Node* b = backdrop.Get()) {
    Tweens::KillAllOf(b);
    for (const auto& c : b->Components())
      if (auto* r = dynamic_cast<engine::Renderer2D*>(c.get())) r->color.a = 0;
    Tweens::Fade(b, backdropAlpha, kInSeconds * 0.8f).SetEase(engine::Ease::OutQuad);
  }
  if (engine::Node* c = card.Get()) {
    Tweens::KillAllOf(c);
    // Starts 0.45 below its place at 0.82 of its size; OutBack overshoots the full size before
    // settling, which gives the pop.
    c->localPosition = cardPosition_ - engine::Vec3{0, kRise, 0};
    c->localScale = cardScale_ * 0.82f;
    Tweens::MoveLocal(c, cardPosition_, kInSeconds).SetEase(engine::Ease::OutCubic);
    Tweens::Scale(c, cardScale_, kInSeconds).SetEase(engine::Ease::OutBack);
  }
}

void DialogMotion::Close() {
  if (closing_ || !node()->ActiveSelf()) return;
  closing_ = true;
  SetButtonsInteractable(false);
  if (engine::Node* b = backdrop.Get()) {
    // The entry may still be running, and its tweens would pull against the exit.
    Tweens::KillAllOf(b);
    Tweens::Fade(b, 0, kOutSeconds);
  }
  if (engine::Node* c = card.Get()) {
    Tweens::KillAllOf(c);
    Tweens::Scale(c, cardScale_ * 0.85f, kOutSeconds).SetEase(engine::Ease::InQuad);
  }
  // If the dialog was shown again meanwhile, showing_ has moved on, say from 1 to 2, and the old
  // callback carrying 1 leaves it up.
  Tweens::Delay(kOutSeconds, [self = engine::Ref<DialogMotion>(this), showing = showing_] {
    if (self && self->closing_ && self->showing_ == showing) self->node()->SetActive(false);
  });
}

void DialogMotion::SetButtonsInteractable(bool interactable) const {
  if (!card) return;
  std::vector<engine::Clickable*> buttons;
  card->GetComponentsInChildren(buttons, true);
  for (engine::Clickable* b : buttons) b->interactable = interactable;
}

}  // namespace app
