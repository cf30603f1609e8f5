/*
 * Each handler acts on the component's own node: clip requests look up its Animation and end with
 * a logged warning when there is none, while hiding simply deactivates the node.
 */
#include "game/flow/even_anim.h"

#include "engine/core/log.h"
#include "engine/gfx/animation.h"
#include "engine/scene/node.h"

namespace game {
namespace {

engine::Animation* AnimationOf(engine::Node* n) {
  engine::Animation* anim = n->GetComponent<engine::Animation>();
  if (!anim) engine::Log::Warning("no animation on " + n->name);
  return anim;
}

}  // namespace

void EvenAnim::OnClick() { _onClick.Raise(); }

void EvenAnim::FadeOut() { PlayAnim("FadeOut"); }

void EvenAnim::PlayAnim() {
  if (engine::Animation* anim = AnimationOf(node())) anim->Play(anim->defaultClip);
}

void EvenAnim::PlayAnim(const std::string& st) {
  if (engine::Animation* anim = AnimationOf(node())) anim->Play(st);
}

void EvenAnim::Hide() { node()->SetActive(false); }

void EvenAnim::ResetScaler() {
  // Restored before hiding, so the next activation does not start at a scale left by a clip.
  node()->localScale = {1, 1, 1};
  node()->SetActive(false);
}

}  // namespace game
