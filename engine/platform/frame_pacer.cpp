/*
 * Counts the steps due by now; past the limit, the schedule restarts one step ahead of now.
 */
#include "engine/platform/frame_pacer.h"

#include <cmath>

namespace engine {

int FramePacer::StepsDue(double now) {
  if (now < next_) return 0;
  // With a step of 0.1, being 0.25 late gives 3 steps.
  const double behind = std::floor((now - next_) / step_) + 1;
  if (behind > maxCatchUp_) {
    next_ = now + step_;
    return maxCatchUp_;
  }
  const int due = static_cast<int>(behind);
  next_ += due * step_;
  return due;
}

}  // namespace engine
