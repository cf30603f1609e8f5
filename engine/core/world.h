#pragma once
// The world runs one game: it owns every node, steps the frame in a fixed order, schedules the
// routines, destroys objects (at once or after a delay) and loads scenes by name.
//
// Frame order: poll input -> start steps due -> frame steps (creation order) -> routines due
// (start order) -> render -> routines waiting for the end of the frame -> delayed destroys ->
// reclaim -> a requested scene load.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running game (the most recently created one).
  static World& Current();
  static bool HasCurrent();
  // Worlds made so far in this process; any thread.
  static std::uint64_t Made();

  Time time;
  Random random;
  RoutineScheduler routines{time};
  TemplateLibrary templates;

  // Phase hooks set by the platform layer.
  std::function<void()> pollInput;
  std::function<void()> render;

  // Objects.
  Node* CreateNode(const std::string& name, Node* parent = nullptr);
  Node* Instantiate(const Template& t, Node* parent = nullptr);
  Node* Instantiate(const Template& t, Node* parent, Vec3 localPosition);
  void Destroy(Object* object);
  void Destroy(Object* object, double delaySeconds);
  // A root that survives scene loads (a node's root is kept when it is not one itself).
  void KeepAcrossScenes(Node* node);

  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
  // Changes whenever a node or component may have been added, moved, killed, created, enabled or
  // disabled: what is kept of the scene's shape is stale once it differs.
  std::uint64_t StructureVersion() const { return TreeVersion() + activityChanges_; }
  // The same less creating, enabling and disabling: changes only when a node or component may have
  // been added, moved or killed.
  std::uint64_t TreeVersion() const { return structureChanges_ + KilledCount(); }
  Node* FindNode(const std::string& path) const;  // "Root/child/grandchild"
  template <class T>
  T* FindObject(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjects(bool includeInactive = false) const;

  // Builds many objects at once: creation steps run when the outermost batch ends.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // Scenes.
  void RegisterScene(const std::string& name, std::function<void(World&)> build);
  // Outside a frame it loads at once; inside a frame, at the end of it. From the request on, the
  // leaving scene runs no routines: what it still had under way must not write over what the
  // request set up for the next scene.
  void LoadScene(const std::string& name);
  // The node belongs to the scene that a requested load is about to replace.
  bool IsLeaving(const Node& node) const;
  const std::string& ActiveScene() const { return activeScene_; }

  // One frame.
  void Step();
  bool InFrame() const { return inFrame_; }

 private:
  friend class Node;
  friend class Component;
  void Register(Component* c);
  void StructureChanged() { ++structureChanges_; }
  void ActivityChanged() { ++activityChanges_; }
  void NodeActivated() { ++activations_; }
  void FlushCreation();
  void Create(Component* c);
  void Enable(Component* c);
  void Disable(Component* c);
  void OnActiveChanged(Node* node, bool active);
  void DestroyNode(Node* node);
  void DestroyComponent(Component* c);
  void TearDown(Node* node);
  void TearDown(Component* c);
  void RunStartSteps();
  void RunFrameSteps();
  void ListForFrameSteps(Component* c);
  // Live, with a frame step of its own and something to do: it stays on the stepping list.
  static bool Steps(const Component& c);
  void RunDelayedDestroys();
  void Reclaim();
  void DoLoadScene(const std::string& name);

  struct Delayed {
    Handle target;
    Object* object;
    double due;
  };

  std::vector<std::unique_ptr<Node>> roots_;
  struct Stepping {
    Ref<Component> component;
    std::uint64_t order;
  };
  std::vector<Ref<Component>> components_;  // creation order
  // The live ones in creation order, less those known to have no frame step and the idle ones; the
  // others are dropped after a pass and listed again when enabled or busy again.
  std::vector<Stepping> stepping_;
  std::uint64_t registered_ = 0;
  std::uint64_t steppingInserts_ = 0;
  std::size_t deadInComponents_ = 0;  // killed since components_ was last swept
  std::vector<Ref<Component>> pendingCreate_;
  // The first ones of pendingCreate_ were found waiting for an activation when activations_ was this.
  std::size_t createSettled_ = 0;
  std::uint64_t createSettledAt_ = 0;
  std::vector<Ref<Component>> spareWaiting_;  // a buffer for the creation pass
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> startSpare_;  // a buffer for the start pass
  std::uint64_t startCheckedAt_ = ~std::uint64_t{0};  // the structure version at the last start pass
  bool startDueByFrame_ = false;                       // it left one waiting only for its first frame
  // The first ones of pendingStart_ wait for an enable alone, as found when enables_ was this.
  std::size_t startSettled_ = 0;
  std::uint64_t startSettledAt_ = 0;
  std::uint64_t enables_ = 0;
  std::vector<Delayed> delayed_;
  std::vector<std::unique_ptr<Node>> deadNodes_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::map<std::string, std::function<void(World&)>> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::uint64_t killedAtReclaim_ = 0;
  std::uint64_t structureChanges_ = 0;
  std::uint64_t activityChanges_ = 0;  // creations, enables and disables
  std::uint64_t activations_ = 0;      // nodes made active in the hierarchy
  int batchDepth_ = 0;
  bool inFrame_ = false;
  World* previous_ = nullptr;
};

template <class T>
T* World::FindObject(bool includeInactive) const {
  for (const auto& ref : components_)
    if (Component* c = ref.Get())
      if (T* t = ComponentAs<T>(c))
        if (includeInactive || c->node()->ActiveInHierarchy()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjects(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& ref : components_)
    if (Component* c = ref.Get())
      if (T* t = ComponentAs<T>(c))
        if (includeInactive || c->node()->ActiveInHierarchy()) out.push_back(t);
  return out;
}

// The rule of the process-wide singletons: the first one created registers as the Instance and
// survives scene loads; a later duplicate destroys its own node.
template <class T>
class ProcessSingleton {
 public:
  static T* Instance() { return instance_.Get(); }
  static bool Exists() { return static_cast<bool>(instance_); }

 protected:
  // Call from the creation step; false when this one is a duplicate and is being destroyed.
  static bool ClaimInstance(T* self) {
    Component* c = self;
    if (instance_ && instance_.Get() != self) {
      c->world().Destroy(c->node());
      return false;
    }
    instance_ = Ref<T>(self);
    c->world().KeepAcrossScenes(c->node());
    return true;
  }

 private:
  static inline Ref<T> instance_;
};

}  // namespace engine
