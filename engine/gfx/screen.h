#pragma once
// The drawable surface in pixels and its safe area (the part no notch or bar covers).
namespace engine {

struct SafeArea {
  float x = 0, y = 0, width = 0, height = 0;  // pixels, y down from the top
};

struct Screen {
  static inline int width = 540;
  static inline int height = 960;
  static inline SafeArea safeArea{0, 0, 540, 960};

  static void Set(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
};

}  // namespace engine
