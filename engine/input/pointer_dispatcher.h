#pragma once
// Sends the pointer's press and release to hit areas, honouring modal overlays. Runs once a frame
// after the pointer was fed, before any step.
#include "engine/core/object.h"

namespace engine {

class World;
class Clickable;

class PointerDispatcher {
 public:
  void Dispatch(World& world);
  // The topmost interactable area under the pointer (screen pixels), or none when an overlay
  // covers it or nothing is there.
  static Clickable* HitTest(World& world, float pixelX, float pixelY);

 private:
  Ref<Clickable> pressed_;
};

}  // namespace engine
