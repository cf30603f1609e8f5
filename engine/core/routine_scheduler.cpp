#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {
namespace {
// Frame times are sums of 1/60; a wait of exactly one step must not slip a frame by rounding.
constexpr double kTimeEpsilon = 1e-9;

std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown error";
  }
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Handle owner, Routine routine) {
  auto handle = routine.Release();
  if (!handle) return 0;
  const RoutineId id = nextId_++;
  entries_.push_back({id, owner, handle.promise().subject, handle, WaitKind::None, 0, time_.frame, false});
  const std::size_t index = entries_.size() - 1;
  const bool running = Resume(index);
  if (resumeDepth_ == 0) Sweep();
  return running ? id : 0;
}

bool RoutineScheduler::Resume(std::size_t index) {
  Routine::CoHandle h = entries_[index].handle;
  ++resumeDepth_;
  h.resume();
  --resumeDepth_;
  Entry& e = entries_[index];  // the vector may have grown during the resume
  if (h.done()) {
    if (h.promise().error) Log::Error("routine ended by an error: " + Describe(h.promise().error));
    MarkDead(e);
    return false;
  }
  if (e.dead) return false;
  Stamp(e);
  return true;
}

void RoutineScheduler::Stamp(Entry& e) {
  const auto& p = e.handle.promise();
  e.kind = p.waitKind;
  // Wait(0.5) issued at 2.0 is due at 2.5.
  e.until = time_.now + p.waitSeconds;
  e.issuedFrame = time_.frame;
}

void RoutineScheduler::MarkDead(Entry& e) {
  if (!e.dead) ++deadCount_;
  e.dead = true;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id) MarkDead(e);
  if (resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::StopAllOf(Handle owner) {
  StopWhere([owner](const Entry& e) { return e.owner == owner; });
}

void RoutineScheduler::StopAllUsing(Handle object) {
  StopWhere([object](const Entry& e) { return e.owner == object || e.subject == object; });
}

template <class Pred>
void RoutineScheduler::StopWhere(Pred matches) {
  bool any = false;
  for (auto& e : entries_)
    if (!e.dead && matches(e)) MarkDead(e), any = true;
  if (any && resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::ResumeDue() {
  const std::size_t count = entries_.size();  // routines started during the pass wait for the next
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& e = entries_[i];
    if (e.dead || e.issuedFrame >= time_.frame) continue;
    const bool due = e.kind == WaitKind::NextFrame || (e.kind == WaitKind::Seconds && time_.now + kTimeEpsilon >= e.until);
    if (due) Resume(i);
  }
  if (resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
  // Nothing is swept while routines resume: the entries keep their places through the pass. The
  // places are listed in the buffer of an earlier pass.
  std::vector<std::size_t> waiting = std::move(endOfFrameSpare_);
  waiting.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].dead && entries_[i].kind == WaitKind::EndOfFrame) waiting.push_back(i);
  for (std::size_t i : waiting)
    if (!entries_[i].dead) Resume(i);
  endOfFrameSpare_ = std::move(waiting);
  if (resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
  // Most sweeps find none ended: the partition, which takes a buffer, is for those that do.
  if (deadCount_ == 0) return;
  deadCount_ = 0;
  const auto first = std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; });
  auto dead = std::stable_partition(first, entries_.end(), [](const Entry& e) { return !e.dead; });
  for (auto it = dead; it != entries_.end(); ++it) it->handle.destroy();
  entries_.erase(dead, entries_.end());
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.dead; });
}

}  // namespace engine
