#pragma once
// Runs routines: each belongs to an owner object and ends with it, or with the object it runs on
// (see routine.h) when that one goes first. Routines due in one frame
// resume in the order they were started. A routine ended while the scheduler is resuming is only
// marked; its frame is freed after the pass, never under the scheduler's feet.
#include <cstddef>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. Returns 0 when it already finished.
  RoutineId Start(Handle owner, Routine routine);
  void Stop(RoutineId id);
  void StopAllOf(Handle owner);
  // The object is gone: stops the routines it owns and those that run on it.
  void StopAllUsing(Handle object);

  // Frame phases.
  void ResumeDue();
  void ResumeEndOfFrame();

  std::size_t RunningCount() const;
  bool IsRunning(RoutineId id) const;

 private:
  struct Entry {
    RoutineId id;
    Handle owner;
    Handle subject;
    Routine::CoHandle handle;
    WaitKind kind;
    double until;
    std::uint64_t issuedFrame;
    bool dead;
  };

  // Resumes one entry; returns false when the routine has finished (or failed).
  bool Resume(std::size_t index);
  void Stamp(Entry& e);
  void MarkDead(Entry& e);
  template <class Pred>
  void StopWhere(Pred matches);
  void Sweep();

  const Time& time_;
  std::vector<Entry> entries_;
  std::size_t deadCount_ = 0;             // marked since the last sweep
  std::vector<std::size_t> endOfFrameSpare_;  // a buffer for the end-of-frame pass
  RoutineId nextId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace engine
