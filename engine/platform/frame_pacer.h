#pragma once
// Paces fixed time steps to a wall clock: how many steps are due now, and how long to sleep until
// the next one. A loop that fell far behind (a stall, a breakpoint) runs a few steps and then
// forgets the rest, so it never spirals trying to catch up.
namespace engine {

class FramePacer {
 public:
  explicit FramePacer(double stepSeconds, int maxCatchUpSteps = 4) : step_(stepSeconds), maxCatchUp_(maxCatchUpSteps) {}

  // The next step is due at `now`.
  void Reset(double now) { next_ = now; }
  // The steps due at `now` (0 to maxCatchUpSteps); the caller runs them.
  int StepsDue(double now);
  // Seconds from `now` until the next step is due (0 when one is due already).
  double SecondsUntilNext(double now) const { return next_ > now ? next_ - now : 0; }

 private:
  double step_;
  int maxCatchUp_;
  double next_ = 0;
};

}  // namespace engine
