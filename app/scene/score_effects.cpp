#include "app/scene/score_effects.h"

#include <algorithm>

#include "engine/gfx/renderer2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/tween.h"
#include "engine/scene/node.h"

namespace app {
namespace {

using engine::Ease;
using engine::Node;
using engine::Tweens;

// Fades every node of the subtree that draws something.
void FadeTree(Node* root, float seconds, float delay) {
  std::vector<engine::Renderer2D*> renderers;
  root->GetComponentsInChildren(renderers, true);
  std::vector<Node*> faded;
  for (auto* r : renderers) {
    // The fade is started per node, so a node with several renderers must get only one tween.
    if (std::find(faded.begin(), faded.end(), r->node()) != faded.end()) continue;
    faded.push_back(r->node());
    Tweens::Fade(r->node(), 0, seconds).SetDelay(delay).SetEase(Ease::InQuad);
  }
}

float DigitWidth(const Node* n) {
  const auto* s = n->GetComponent<engine::SpriteRenderer>();
  // A slot without a renderer or sprite counts as zero width instead of failing.
  return s && s->sprite ? s->sprite->SizeInUnits().x * n->localScale.x : 0.f;
}

}  // namespace

void ScorePopup::OnStart() {
  Node* n = node();
  CentreShownDigits();
  n->localScale = {scale * 0.3f, scale * 0.3f, 1};
  Tweens::Scale(n, {scale, scale, 1}, 0.22f).SetEase(Ease::OutBack);
  // The target is relative to the current position, so the pop-up must be placed before it starts.
  Tweens::MoveLocal(n, n->localPosition + engine::Vec3{0, rise, 0}, life).SetEase(Ease::OutCubic);
  // By default the fade starts at 0.6 and lasts 0.55 seconds, ending with the rise at 1.15;
  // fadeAfter must stay below life.
  FadeTree(n, life - fadeAfter, fadeAfter);
}

// The shown digits side by side, the group centred on the pop-up's origin; a digit's sprite holds
// the digit and its share of the space between digits.
void ScorePopup::CentreShownDigits() {
  std::vector<Node*> shown;
  for (std::size_t i = 0; i < node()->ChildCount(); ++i)
    if (node()->Child(i)->ActiveSelf()) shown.push_back(node()->Child(i));
  float total = 0;
  for (Node* d : shown) total += DigitWidth(d);
  float x = -total / 2;
  for (Node* d : shown) {
    const float w = DigitWidth(d);
    d->localPosition.x = x + w / 2;
    x += w;
  }
}

void EffectFlash::OnCreate() {
  restScale_ = node()->localScale;
  std::vector<engine::Renderer2D*> renderers;
  node()->GetComponentsInChildren(renderers, true);
  // Alphas differ within an effect, such as 0.55 for a burst and 0.7 for a shadow, so each is
  // remembered. Renderers added later are not restored.
  for (auto* r : renderers) restAlpha_.emplace_back(r, r->color.a);
}

void EffectFlash::OnEnable() {
  Node* n = node();
  Tweens::KillAllOf(n);
  if (hide_) Tweens::Kill(hide_);
  for (auto& [r, alpha] : restAlpha_) {
    Tweens::KillAllOf(r->node());
    r->color.a = alpha;
  }
  n->localScale = restScale_ * popFrom;
  Tweens::Scale(n, restScale_, popSeconds).SetEase(Ease::OutBack);
  FadeTree(n, fadeSeconds, popSeconds + hold);
  if (!hideWhenDone) return;
  hide_ = Tweens::Delay(*n, popSeconds + hold + fadeSeconds, [n] { n->SetActive(false); }).Id();
}

}  // namespace app
