#include "engine/input/pointer_dispatcher.h"

#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/input/clickable.h"
#include "engine/input/input.h"

namespace engine {
namespace {

struct Search {
  Vec2 point;
  Clickable* best = nullptr;
  int bestOrder = 0;
  bool overlay = false;
  int overlayOrder = 0;
};

void Visit(const Node& node, Search& s) {
  if (!node.ActiveSelf() || !node.IsAlive()) return;
  for (const auto& c : node.Components()) {
    if (!c->PointerTarget() || !c->IsActiveAndEnabled()) continue;
    if (auto* m = dynamic_cast<ModalOverlay*>(c.get())) {
      if (!s.overlay || m->sortingOrder >= s.overlayOrder) s.overlay = true, s.overlayOrder = m->sortingOrder;
    } else if (auto* k = dynamic_cast<Clickable*>(c.get())) {
      // Later in depth-first order wins ties: it is drawn on top.
      if (k->interactable && k->Contains(s.point) && (!s.best || k->sortingOrder >= s.bestOrder))
        s.best = k, s.bestOrder = k->sortingOrder;
    }
  }
  for (const auto& child : node.Children()) Visit(*child, s);
}

}  // namespace

Clickable* PointerDispatcher::HitTest(World& world, float px, float py) {
  Camera* cam = Camera::Main();
  if (!cam) return nullptr;
  Search s;
  s.point = cam->ScreenToWorldPoint({px, py}).xy();
  for (const auto& root : world.Roots()) Visit(*root, s);
  if (s.overlay && (!s.best || s.bestOrder < s.overlayOrder)) return nullptr;
  return s.best;
}

void PointerDispatcher::CancelPress() {
  if (Clickable* c = pressed_.Get()) {
    c->pressed_ = false;
    c->Released();
  }
  pressed_.Reset();
}

void PointerDispatcher::Dispatch(World& world) {
  const Vec2 p = Input::PointerPosition();
  if (!Input::GetPointer() && !Input::GetPointerUp()) Input::SetCaptured(false);
  if (Input::GetPointerDown()) {
    Clickable* hit = HitTest(world, p.x, p.y);
    bool blocked = false;
    if (!hit) {
      // A press that an overlay swallowed is captured too: nothing below may act on it.
      Search s;
      for (const auto& root : world.Roots()) Visit(*root, s);
      blocked = s.overlay;
    }
    Input::SetCaptured(hit || blocked);
    pressed_ = hit;
    if (hit) {
      hit->pressed_ = true;
      hit->Pressed();
      hit->onPress.Raise();
    }
  }
  if (Input::GetPointerUp()) {
    if (Clickable* c = pressed_.Get()) {
      c->pressed_ = false;
      c->Released();
      c->onRelease.Raise();
      if (c->IsAlive() && HitTest(world, p.x, p.y) == c) c->onClick.Raise();
    }
    pressed_.Reset();
  }
}

}  // namespace engine
