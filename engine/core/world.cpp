#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {
namespace {
World* g_current = nullptr;
std::atomic<std::uint64_t> g_made{0};
}  // namespace

World::World() : previous_(g_current) {
  g_current = this;
  ++g_made;
}

std::uint64_t World::Made() { return g_made.load(); }

World::~World() {
  // Tear everything down while the world is still whole, then free it.
  for (auto& root : roots_) TearDown(root.get());
  roots_.clear();
  deadNodes_.clear();
  deadComponents_.clear();
  g_current = previous_;
}

World& World::Current() {
  if (!g_current) throw std::logic_error("no world is running");
  return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

Node* World::CreateNode(const std::string& name, Node* parent) {
  auto owned = std::make_unique<Node>(*this, name);
  Node* raw = owned.get();
  raw->parent_ = parent;
  raw->RefreshActiveInHierarchy();
  (parent ? parent->children_ : roots_).push_back(std::move(owned));
  StructureChanged();
  return raw;
}

Node* World::Instantiate(const Template& t, Node* parent) {
  BeginBatch();
  Node* root = CreateNode(t.name + "(Clone)", parent);
  if (t.build) t.build(*root);
  EndBatch();
  return root;
}

Node* World::Instantiate(const Template& t, Node* parent, Vec3 localPosition) {
  // The outer batch holds back the creation steps until the position is set; the inner Instantiate
  // only takes the depth from 2 to 1.
  BeginBatch();
  Node* root = Instantiate(t, parent);
  root->localPosition = localPosition;
  EndBatch();
  return root;
}

void World::EndBatch() {
  if (--batchDepth_ == 0) FlushCreation();
}

void World::Register(Component* c) {
  c->order_ = ++registered_;
  StructureChanged();
  components_.emplace_back(c);
  pendingCreate_.emplace_back(c);
  if (batchDepth_ == 0) FlushCreation();
}

void World::FlushCreation() {
  // Creation steps may add components; they join the end of this pass. The waiting list reuses the
  // buffer of an earlier pass (a nested pass, from a creation step, makes its own).
  std::vector<Ref<Component>> waiting = std::move(spareWaiting_);
  waiting.clear();
  // Those an earlier pass found waiting still wait unless a node was activated since: they are taken
  // over as they stand (one killed meanwhile reads as none wherever it is looked at).
  const std::uint64_t version = activations_;
  std::size_t first = 0;
  if (createSettledAt_ == version) {
    first = std::min(createSettled_, pendingCreate_.size());
    waiting.assign(pendingCreate_.begin(), pendingCreate_.begin() + static_cast<std::ptrdiff_t>(first));
  }
  for (std::size_t i = first; i < pendingCreate_.size(); ++i) {
    Component* c = pendingCreate_[i].Get();
    if (!c || c->created_) continue;
    if (c->node()->ActiveInHierarchy())
      Create(c);
    else
      waiting.emplace_back(c);  // created when its node is first activated
  }
  // Most passes leave none waiting: keep the list's buffer for the next registration.
  if (waiting.empty()) {
    pendingCreate_.clear();
  } else {
    std::swap(pendingCreate_, waiting);
    waiting.clear();
  }
  spareWaiting_ = std::move(waiting);
  // Each one left was found waiting in this pass: it still is unless a wait ended meanwhile.
  createSettled_ = activations_ == version ? pendingCreate_.size() : 0;
  createSettledAt_ = version;
}

void World::Create(Component* c) {
  c->created_ = true;
  ActivityChanged();
  c->createdFrame_ = time.frame;
  pendingStart_.emplace_back(c);
  c->OnCreate();
  if (c->IsAlive() && c->enabled_ && c->node()->ActiveInHierarchy()) Enable(c);
}

void World::Enable(Component* c) {
  if (c->live_) return;
  c->live_ = true;
  ++enables_;
  ActivityChanged();
  ListForFrameSteps(c);
  c->OnEnable();
}

void World::ListForFrameSteps(Component* c) {
  if (c->listed_ || c->noFrameStep_ || c->frameStepIdle_) return;
  c->listed_ = true;
  const auto at = std::upper_bound(stepping_.begin(), stepping_.end(), c->order_,
                                   [](std::uint64_t order, const Stepping& s) { return order < s.order; });
  stepping_.insert(at, {Ref<Component>(c), c->order_});
  ++steppingInserts_;
}

void World::Disable(Component* c) {
  if (!c->live_) return;
  c->live_ = false;
  ActivityChanged();
  c->OnDisable();
  routines.StopAllOf(c->GetHandle());
}

void World::OnActiveChanged(Node* node, bool active) {
  // Indexed, because the callbacks may add or remove components and would invalidate iterators.
  for (std::size_t i = 0; i < node->components_.size(); ++i) {
    Component* c = node->components_[i].get();
    if (!c->IsAlive()) continue;
    if (active && !c->created_)
      Create(c);
    else if (active && c->enabled_)
      Enable(c);
    else if (!active)
      Disable(c);
    if (!node->IsAlive()) return;
  }
  // A child whose own flag is off stays as it was.
  for (std::size_t i = 0; i < node->children_.size(); ++i)
    if (node->children_[i]->activeSelf_) OnActiveChanged(node->children_[i].get(), active);
}

void World::Destroy(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* node = dynamic_cast<Node*>(object))
    DestroyNode(node);
  else if (auto* c = dynamic_cast<Component*>(object))
    DestroyComponent(c);
}

void World::Destroy(Object* object, double delaySeconds) {
  if (!object || !object->IsAlive()) return;
  if (delaySeconds <= 0) return Destroy(object);
  // The handle is stored beside the pointer because the object may be freed before the delay ends;
  // the pointer is used only while the handle is alive. A delay of 0.5 requested at 2.0 falls due
  // at 2.5.
  delayed_.push_back({object->GetHandle(), object, time.now + delaySeconds});
}

void World::TearDown(Component* c) {
  if (!c->IsAlive()) return;
  Disable(c);
  if (c->created_) c->OnDestroy();
  routines.StopAllUsing(c->GetHandle());
  c->Kill();
  ++deadInComponents_;
}

void World::TearDown(Node* node) {
  if (!node->IsAlive()) return;
  node->KillSelf();
  routines.StopAllUsing(node->GetHandle());
  for (std::size_t i = 0; i < node->components_.size(); ++i) TearDown(node->components_[i].get());
  for (std::size_t i = 0; i < node->children_.size(); ++i) TearDown(node->children_[i].get());
}

void World::DestroyNode(Node* node) {
  TearDown(node);
  std::unique_ptr<Node> owned;
  if (node->parent_) {
    owned = node->parent_->DetachChild(node);
  } else {
    auto it = std::find_if(roots_.begin(), roots_.end(), [node](const auto& n) { return n.get() == node; });
    if (it != roots_.end()) {
      owned = std::move(*it);
      roots_.erase(it);
    }
  }
  // Ownership is parked, not dropped: a component may be destroying its own node from OnFrame.
  if (owned) deadNodes_.push_back(std::move(owned));
}

void World::DestroyComponent(Component* c) {
  TearDown(c);
  auto& list = c->node()->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it == list.end()) return;
  deadComponents_.push_back(std::move(*it));
  list.erase(it);
}

void World::KeepAcrossScenes(Node* node) {
  while (node->parent_) node = node->parent_;
  node->keepAcrossScenes_ = true;
}

Node* World::FindNode(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (!root->IsAlive() || root->name != head) continue;
    if (slash == std::string::npos) return root.get();
    // "A/b/c" looks for "b/c" under each root named "A"; a root without that child does not end
    // the search.
    if (Node* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void World::RegisterScene(const std::string& name, std::function<void(World&)> build) { scenes_[name] = std::move(build); }

void World::LoadScene(const std::string& name) {
  if (!scenes_.count(name)) {
    Log::Error("scene not found: " + name);
    return;
  }
  if (!inFrame_) return DoLoadScene(name);
  pendingScene_ = name;
  for (const auto& ref : components_)
    if (Component* c = ref.Get(); c && IsLeaving(*c->node())) routines.StopAllOf(c->GetHandle());
}

bool World::IsLeaving(const Node& node) const {
  if (pendingScene_.empty()) return false;
  const Node* root = &node;
  while (root->parent_) root = root->parent_;
  return !root->keepAcrossScenes_;
}

void World::DoLoadScene(const std::string& name) {
  // Copied first, because DestroyNode erases from roots_.
  std::vector<Node*> leaving;
  for (const auto& root : roots_)
    if (!root->keepAcrossScenes_) leaving.push_back(root.get());
  for (Node* n : leaving) DestroyNode(n);
  // Set before the build, so the builder and the creation steps already see the new name.
  activeScene_ = name;
  BeginBatch();
  scenes_[name](*this);
  EndBatch();
}

void World::Step() {
  inFrame_ = true;
  ++time.frame;
  time.deltaTime = time.StepSeconds();
  // Derived from the frame number instead of summed, so rounding does not build up: frame 90 at 60
  // per second is 1.5.
  time.now = static_cast<double>(time.frame) / time.targetFrameRate;
  if (pollInput) pollInput();
  RunStartSteps();
  RunFrameSteps();
  routines.ResumeDue();
  if (render) render();
  routines.ResumeEndOfFrame();
  RunDelayedDestroys();
  Reclaim();
  inFrame_ = false;
  if (!pendingScene_.empty()) DoLoadScene(std::exchange(pendingScene_, {}));
}

void World::RunStartSteps() {
  // The ones left waiting for an enable or an activation stay waiting until the structure changes.
  if (!startDueByFrame_ && startCheckedAt_ == StructureVersion()) return;
  // The ones still waiting are kept in place, in order, in the list taken; the queue gets a spare
  // buffer meanwhile.
  std::vector<Ref<Component>> due = std::move(startSpare_);
  due.clear();
  std::swap(due, pendingStart_);
  // Those an earlier pass found waiting for an enable alone still wait unless one came since: they
  // keep their places unlooked-at. `settled` counts the leading ones kept for that alone.
  const std::uint64_t enables = enables_;
  std::size_t kept = startSettledAt_ == enables ? std::min(startSettled_, due.size()) : 0;
  std::size_t settled = kept;
  bool dueByFrame = false;
  for (std::size_t i = kept; i < due.size(); ++i) {
    Component* c = due[i].Get();
    if (!c || c->started_) continue;
    const bool tooNew = c->createdFrame_ >= time.frame;
    assert(c->live_ == c->IsActiveAndEnabled());
    if (tooNew || !c->live_) {  // live_: IsActiveAndEnabled without its look-ups, as in the frame pass
      dueByFrame = dueByFrame || tooNew;
      if (!tooNew && settled == kept) ++settled;
      due[kept++] = due[i];
      continue;
    }
    c->started_ = true;
    c->OnStart();
  }
  due.resize(kept);
  // Components created during these start steps were queued meanwhile.
  startDueByFrame_ = dueByFrame || !pendingStart_.empty();
  due.insert(due.end(), pendingStart_.begin(), pendingStart_.end());
  std::swap(due, pendingStart_);
  due.clear();
  startSpare_ = std::move(due);
  startCheckedAt_ = StructureVersion();
  startSettled_ = enables_ == enables ? settled : 0;
  startSettledAt_ = enables;
}

// Components registered during the pass start on a later frame: they are not stepped in it. One
// enabled during the pass is stepped in it when it comes later in creation order.
void World::RunFrameSteps() {
  const std::uint64_t last = registered_;
  std::uint64_t inserts = steppingInserts_;
  bool stale = false;
  for (std::size_t i = 0; i < stepping_.size() && stepping_[i].order <= last; ++i) {
    Component* c = stepping_[i].component.Get();
    // live_ says IsActiveAndEnabled without its look-ups: an enable sets it, a disable (also that of
    // a deactivation or a teardown) clears it before anything else can step.
    assert(!c || c->live_ == c->IsActiveAndEnabled());
    const bool steps = c && Steps(*c);
    if (!steps || !c->started_) {
      stale = stale || !steps;
      continue;
    }
    const std::uint64_t order = stepping_[i].order;
    c->OnFrame();
    if (steppingInserts_ != inserts) {  // enabled ones were listed: find this one's place again
      inserts = steppingInserts_;
      i = static_cast<std::size_t>(std::lower_bound(stepping_.begin(), stepping_.end(), order,
                                                    [](const Stepping& s, std::uint64_t o) { return s.order < o; }) -
                                   stepping_.begin());
    }
    // Read again without a look-up: a component is freed at the reclaim only, and one its own step
    // destroyed was disabled first.
    stale = stale || !Steps(*c);
  }
  if (!stale) return;
  std::erase_if(stepping_, [](const Stepping& s) {
    Component* c = s.component.Get();
    if (c && Steps(*c)) return false;
    if (c) c->listed_ = false;
    return true;
  });
}

bool World::Steps(const Component& c) { return c.live_ && !c.noFrameStep_ && !c.frameStepIdle_; }

void World::RunDelayedDestroys() {
  const auto notDue = [this](const Delayed& d) { return time.now + 1e-9 < d.due; };
  // Most frames have none due: the partition, which takes a buffer, is for those that have.
  if (std::all_of(delayed_.begin(), delayed_.end(), notDue)) return;
  std::vector<Delayed> due;
  auto split = std::stable_partition(delayed_.begin(), delayed_.end(), notDue);
  due.assign(split, delayed_.end());
  delayed_.erase(split, delayed_.end());
  for (const auto& d : due)
    if (IsAliveHandle(d.target)) Destroy(d.object);
}

void World::Reclaim() {
  deadComponents_.clear();
  deadNodes_.clear();
  // The lists hold dead entries only once something was killed since the last sweep.
  if (KilledCount() == killedAtReclaim_) return;
  killedAtReclaim_ = KilledCount();
  // Every look-up through the list of all components skips the dead: it is swept once they are
  // half of it, not at every kill.
  if (2 * deadInComponents_ > components_.size()) {
    std::erase_if(components_, [](const Ref<Component>& r) { return !r; });
    deadInComponents_ = 0;
  }
  std::erase_if(stepping_, [](const Stepping& s) { return !s.component; });
  std::erase_if(delayed_, [](const Delayed& d) { return !IsAliveHandle(d.target); });
}

}  // namespace engine
