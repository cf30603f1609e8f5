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
  // The press turned into something else (a scroll): its area gets no release and no click.
  static void CancelPress();

 private:
  static inline Ref<Clickable> pressed_;
};

}  // namespace engine
