#include "engine/scene/node.h"

#include <algorithm>
#include <bit>

#include "engine/core/world.h"

namespace engine {

Node::Node(World& world, std::string n) : name(std::move(n)), world_(world) {}
Node::~Node() = default;

// Goes on to the next child of the same name when the rest of the path fails below the first: with
// two children "a", "a/b" is found even if just the second has a "b".
Node* Node::FindChild(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (const auto& c : children_) {
    if (c->name != head) continue;
    if (slash == std::string::npos) return c.get();
    if (Node* found = c->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::size_t Node::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_.roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
  auto& list = parent_ ? parent_->children_ : world_.roots_;
  const std::size_t from = SiblingIndex();
  index = std::min(index, list.size() - 1);
  auto owned = std::move(list[from]);
  list.erase(list.begin() + static_cast<long>(from));
  list.insert(list.begin() + static_cast<long>(index), std::move(owned));
  world_.StructureChanged();
}

void Node::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }

bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

std::unique_ptr<Node> Node::DetachChild(Node* child) {
  auto& list = children_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() != child) continue;
    auto owned = std::move(*it);
    list.erase(it);
    owned->parent_ = nullptr;
    owned->ParentChanged();
    owned->RefreshActiveInHierarchy();
    return owned;
  }
  return nullptr;
}

void Node::SetParent(Node* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsDescendantOf(this))) return;
  const bool wasActive = ActiveInHierarchy();
  const Vec3 worldPos = WorldPosition();
  const float worldRot = WorldRotation();
  const Vec2 worldScale = WorldScale();

  std::unique_ptr<Node> owned;
  if (parent_) {
    owned = parent_->DetachChild(this);
  } else {
    auto& roots = world_.roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [this](const auto& n) { return n.get() == this; });
    owned = std::move(*it);
    roots.erase(it);
  }
  parent_ = newParent;
  ParentChanged();
  (newParent ? newParent->children_ : world_.roots_).push_back(std::move(owned));
  RefreshActiveInHierarchy();
  world_.StructureChanged();

  if (keepWorld) {
    const Affine2 parentInv = newParent ? newParent->WorldMatrix().Inverse() : Affine2{};
    const Vec2 p = parentInv.Apply(worldPos.xy());
    const float parentZ = newParent ? newParent->WorldPosition().z : 0;
    localPosition = {p.x, p.y, worldPos.z - parentZ};
    localRotation = worldRot - (newParent ? newParent->WorldRotation() : 0);
    const Vec2 ps = newParent ? newParent->WorldScale() : Vec2{1, 1};
    localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0, localScale.z};
  }
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive && activeSelf_) world_.OnActiveChanged(this, nowActive);
}

void Node::RefreshActiveInHierarchy() {
  const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (active == activeInHierarchy_) return;  // the subtree's flags follow from this one: unchanged too
  activeInHierarchy_ = active;
  if (active) world_.NodeActivated();
  for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  world_.ActivityChanged();  // also for a node whose components wait to be created or are disabled
  if (parentActive && IsAlive()) world_.OnActiveChanged(this, active);
}

Affine2 Node::LocalMatrix() const { return CachedLocal(); }

Affine2 Node::WorldMatrix() const { return CachedWorld(); }

const Affine2& Node::CachedLocal() const {
  const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  const std::uint32_t* from = matrices_.madeFrom;
  // Asked many times a frame, mostly of nodes that did not move: each value is compared where it
  // stands, and the making is out of line so that nothing is gathered for it first.
  if (matrices_.localMade && from[0] == bits(localPosition.x) && from[1] == bits(localPosition.y) &&
      from[2] == bits(localRotation) && from[3] == bits(localScale.x) && from[4] == bits(localScale.y))
    return matrices_.local;
  return MakeLocal();
}

const Affine2& Node::MakeLocal() const {
  const std::uint32_t now[5] = {std::bit_cast<std::uint32_t>(localPosition.x), std::bit_cast<std::uint32_t>(localPosition.y),
                                std::bit_cast<std::uint32_t>(localRotation), std::bit_cast<std::uint32_t>(localScale.x),
                                std::bit_cast<std::uint32_t>(localScale.y)};
  std::copy(now, now + 5, matrices_.madeFrom);
  matrices_.localMade = true;
  matrices_.local = Affine2::Trs(localPosition.xy(), localRotation, localScale.xy());
  matrices_.parentStamp = 0;
  return matrices_.local;
}

const Affine2& Node::CachedWorld() const {
  const Affine2& local = CachedLocal();
  const Affine2* parentWorld = parent_ ? &parent_->CachedWorld() : nullptr;
  // A root's is its local matrix: it is made again with it, whatever stamp it keeps.
  const std::uint64_t parentStamp = parent_ ? parent_->matrices_.stamp : 1;
  if (matrices_.parentStamp == parentStamp) return matrices_.world;
  matrices_.world = parentWorld ? *parentWorld * local : local;
  matrices_.parentStamp = parentStamp;
  ++matrices_.stamp;
  return matrices_.world;
}

Vec3 Node::WorldPosition() const {
  const Affine2 m = WorldMatrix();
  float z = 0;
  // Depth adds up unaffected by rotation or scale: 5 on the parent and 2 here give 7.
  for (const Node* n = this; n; n = n->parent_) z += n->localPosition.z;
  return {m.tx, m.ty, z};
}

void Node::SetWorldPosition(Vec3 p) {
  const Vec2 local = parent_ ? parent_->WorldMatrix().Inverse().Apply(p.xy()) : p.xy();
  const float parentZ = parent_ ? parent_->WorldPosition().z : 0;
  localPosition = {local.x, local.y, p.z - parentZ};
}

float Node::WorldRotation() const {
  float r = 0;
  for (const Node* n = this; n; n = n->parent_) r += n->localRotation;
  return r;
}

Vec2 Node::WorldScale() const {
  Vec2 s{1, 1};
  for (const Node* n = this; n; n = n->parent_) s = {s.x * n->localScale.x, s.y * n->localScale.y};
  return s;
}

// World is just declared in node.h, so the AddComponent template registers through this function.
void Node::Attach(Component* c) { world_.Register(c); }

}  // namespace engine
