#include "engine/core/component.h"

#include "engine/core/world.h"

namespace engine {

World& Component::world() const { return node_->world(); }

bool Component::IsActiveAndEnabled() const { return IsAlive() && enabled_ && created_ && node_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is kept, but the world is told only if the component is created and its node active;
  // otherwise no enable or disable step is due yet.
  if (!created_ || !node_->ActiveInHierarchy()) return;
  if (enabled)
    world().Enable(this);
  else
    world().Disable(this);
}

void Component::SetFrameStepIdle(bool idle) {
  if (frameStepIdle_ == idle) return;
  frameStepIdle_ = idle;
  if (!idle && live_) world().ListForFrameSteps(this);
}

RoutineId Component::StartRoutine(Routine routine) {
  // An inactive component runs no routines, nor does one whose scene is being replaced.
  if (!IsActiveAndEnabled() || world().IsLeaving(*node_)) return 0;
  return world().routines.Start(GetHandle(), std::move(routine));
}

void Component::StopRoutine(RoutineId id) { world().routines.Stop(id); }
void Component::StopAllRoutines() { world().routines.StopAllOf(GetHandle()); }

}  // namespace engine
