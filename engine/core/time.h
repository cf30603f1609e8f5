#pragma once
// Frame time. Steps are fixed (1 / target rate) everywhere, so runs are repeatable; the window
// paces those steps to the wall clock.
#include <cstdint>

namespace engine {

struct Time {
  double now = 0;              // seconds since start, at the current frame
  float deltaTime = 1.f / 60;  // duration of the current frame
  std::uint64_t frame = 0;     // number of the current frame; 0 before the first
  int targetFrameRate = 60;

  float StepSeconds() const { return 1.f / static_cast<float>(targetFrameRate); }
};

}  // namespace engine
