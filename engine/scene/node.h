#pragma once
// A scene object: name, active flag, parent, ordered children, local transform and components.
// The world owns every node; everyone else holds Ref<Node>.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class World;

// The component as a T, or none. A final type is matched by its type alone, much cheaper than a
// cast that fails.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_final_v<T>)
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

// A callable that sets a new component's fields, and not one of its constructor's arguments.
template <class F, class T>
concept ConfigureStep = std::invocable<F&, T&> && !std::is_constructible_v<T, F>;

class Node : public Object {
 public:
  Node(World& world, std::string name);
  ~Node() override;

  std::string name;
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees about z

  World& world() const { return world_; }

  // Hierarchy.
  Node* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node* Child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  Node* FindChild(const std::string& path) const;  // "a/b/c" by names
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  // Moves the node under newParent (nullptr: a root). keepWorld keeps its world position,
  // rotation and scale; otherwise the local values are kept.
  void SetParent(Node* newParent, bool keepWorld = true);
  bool IsDescendantOf(const Node* ancestor) const;

  // Activity.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Transform.
  Affine2 LocalMatrix() const;
  Affine2 WorldMatrix() const;
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  float WorldRotation() const;
  Vec2 WorldScale() const;
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

  // Components. Outside a batch (World::BeginBatch/EndBatch, a template's build, a scene's build)
  // the creation step of an active node's component runs inside AddComponent, before the caller
  // can set a field: fields that step reads are set in `configure`, which runs just before it.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T, ConfigureStep<T> Configure>
  T* AddComponent(Configure&& configure);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }

 private:
  friend class World;
  template <class T, class Configure>
  T* Adopt(std::unique_ptr<T> owned, Configure& configure);
  void Attach(Component* c);
  std::unique_ptr<Node> DetachChild(Node* child);
  void KillSelf() { Kill(); }
  // Its own flag and its parents': kept for the subtree whenever a flag or a parent changes, since
  // every frame step asks it.
  void RefreshActiveInHierarchy();
  // The matrices are kept with the local values and the parent's matrix they were made from, and
  // made again only when one of these has changed.
  const Affine2& CachedLocal() const;
  [[gnu::noinline]] const Affine2& MakeLocal() const;  // out of line: the check before it stays a few loads
  const Affine2& CachedWorld() const;
  void ParentChanged() { matrices_.parentStamp = 0; }

  struct Matrices {
    std::uint32_t madeFrom[5] = {};  // the bits of localPosition.xy, localRotation, localScale.xy
    bool localMade = false;
    Affine2 local, world;
    std::uint64_t stamp = 0;        // counts this node's world matrices made: the first is 1
    std::uint64_t parentStamp = 0;  // the parent's when the world matrix was made; 0: to be made
  };
  mutable Matrices matrices_;

  World& world_;
  Node* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keepAcrossScenes_ = false;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
  auto nothing = [](T&) {};
  return Adopt(std::make_unique<T>(std::forward<Args>(args)...), nothing);
}

template <class T, ConfigureStep<T> Configure>
T* Node::AddComponent(Configure&& configure) {
  return Adopt(std::make_unique<T>(), configure);
}

template <class T, class Configure>
T* Node::Adopt(std::unique_ptr<T> owned, Configure& configure) {
  T* raw = owned.get();
  static_cast<Component*>(raw)->node_ = this;
  components_.push_back(std::move(owned));
  configure(*raw);
  Attach(raw);
  return raw;
}

template <class T>
T* Node::GetComponent() const {
  for (const auto& c : components_)
    if (c->IsAlive())
      if (T* t = ComponentAs<T>(c.get())) return t;
  return nullptr;
}

// Depth first, the node itself before its children. Each child repeats the activity test, so an
// inactive branch is skipped whole.
template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_)
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  for (const auto& c : components_)
    if (c->IsAlive())
      if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
  for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
