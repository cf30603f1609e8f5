#pragma once
// A component: behaviour attached to a node. The world calls its steps: creation (when its node is
// first active after instantiation), enable, start (the first frame after creation, before its
// first frame step), frame (every frame while active and enabled), disable, destroy.
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Node;
class World;

class Component : public Object {
 public:
  Node* node() const { return node_; }
  World& world() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, created and its node active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // A hit area or a modal overlay: the pointer's hit test looks at these only.
  virtual bool PointerTarget() const { return false; }
  // A renderer: the scene's draw list is collected from these only.
  virtual bool Draws() const { return false; }

  // Runs the routine at once up to its first wait; it ends with this component.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // A frame step with nothing to do for now: the world stops calling it until it is set busy again,
  // and then steps it in its place in creation order.
  void SetFrameStepIdle(bool idle);

 private:
  // The frame step: override it (at any access level). This one is reached only by components
  // without a frame step of their own, and the world then stops calling it; it is private so that
  // an override cannot call it and switch its own frame step off.
  virtual void OnFrame() { noFrameStep_ = true; }

  friend class World;
  friend class Node;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // between an enable and the matching disable
  bool noFrameStep_ = false;
  bool frameStepIdle_ = false;
  bool listed_ = false;  // among the world's components to step
  std::uint64_t createdFrame_ = 0;
  std::uint64_t order_ = 0;  // of registration with the world
};

}  // namespace engine
