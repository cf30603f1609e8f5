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

// One walk of the scene finds both the areas under the point and the overlays, which cover every
// point alike.
Search Look(World& world, const Camera* cam, float px, float py) {
  Search s;
  if (cam) s.point = cam->ScreenToWorldPoint({px, py}).xy();
  for (const auto& root : world.Roots()) Visit(*root, s);
  return s;
}

Clickable* Topmost(const Search& s) { return s.overlay && (!s.best || s.bestOrder < s.overlayOrder) ? nullptr : s.best; }

// A release clicks its area only where the area is still the topmost one: the walk that tells is
// needed only when the pointer is let go over the area itself (a dragged piece is let go elsewhere).
bool ReleasedOver(World& world, Clickable& c, Vec2 pixels) {
  const Camera* cam = Camera::Main();
  if (!cam || !c.interactable || !c.IsActiveAndEnabled() || !c.Contains(cam->ScreenToWorldPoint(pixels).xy())) return false;
  return PointerDispatcher::HitTest(world, pixels.x, pixels.y) == &c;
}

}  // namespace

Clickable* PointerDispatcher::HitTest(World& world, float px, float py) {
  const Camera* cam = Camera::Main();
  return cam ? Topmost(Look(world, cam, px, py)) : nullptr;
}

void PointerDispatcher::CancelPress() {
  if (Clickable* c = pressed_.Get()) {
    c->pressed_ = false;
    c->Released();
  }
  // With the reference empty, the later pointer up finds no area, so neither onRelease nor onClick
  // is raised.
  pressed_.Reset();
}

void PointerDispatcher::Dispatch(World& world) {
  const Vec2 p = Input::PointerPosition();
  if (!Input::GetPointer() && !Input::GetPointerUp()) Input::SetCaptured(false);
  if (Input::GetPointerDown()) {
    const Camera* cam = Camera::Main();
    const Search s = Look(world, cam, p.x, p.y);
    Clickable* hit = cam ? Topmost(s) : nullptr;
    // A press that an overlay swallowed is captured too: nothing below may act on it.
    const bool blocked = !hit && s.overlay;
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
      if (c->IsAlive() && ReleasedOver(world, *c, p)) c->onClick.Raise();
    }
    pressed_.Reset();
  }
}

}  // namespace engine
