#pragma once
// The drawable surface in pixels and its safe area (the part no notch or bar covers).
#include "engine/core/signal.h"

namespace engine {

struct SafeArea {
  float x = 0, y = 0, width = 0, height = 0;  // pixels, y down from the top
};

struct Screen {
  static inline int width = 540;
  static inline int height = 960;
  static inline SafeArea safeArea{0, 0, 540, 960};
  // Raised by Set when the size changes. The platform sets the size while it polls input, so
  // whatever fits the camera to the screen binds here: every frame step of that frame then sees
  // the camera of the new size, whichever order the steps run in.
  static inline Signal resized;

  static void Set(int w, int h) {
    const bool changed = w != width || h != height;
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    if (changed) resized.Raise();
  }
};

}  // namespace engine
