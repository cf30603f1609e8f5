#include "engine/gfx/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>  // tweeny's headers use the fixed-width types without including it
#include <tweeny/tweeny.h>

#include "engine/core/world.h"
#include "engine/gfx/renderer2d.h"

namespace engine {

// tweeny keeps durations in 16 bits, so the progress tween runs over a nominal span and is
// stepped by the fraction of the duration each frame covers.
struct Tween::Progress {
  tweeny::tween<float> tw;
};

namespace {

constexpr std::uint16_t kSpan = 10000;

tweeny::tween<float> MakeProgress(Ease ease) {
  using namespace tweeny;
  auto t = from(0.f).to(1.f).during(kSpan);
  switch (ease) {
    case Ease::InQuad: t.via(easing::quadraticIn); break;
    case Ease::OutQuad: t.via(easing::quadraticOut); break;
    case Ease::InOutQuad: t.via(easing::quadraticInOut); break;
    case Ease::OutCubic: t.via(easing::cubicOut); break;
    case Ease::InOutSine: t.via(easing::sinusoidalInOut); break;
    case Ease::OutBack: t.via(easing::backOut); break;
    case Ease::OutBounce: t.via(easing::bounceOut); break;
    case Ease::Linear: t.via(easing::linear); break;
  }
  return t;
}

// Calls f(renderer, i) for the i-th renderer on the node itself. A fade steps it every frame: it
// takes no buffer.
template <class F>
void ForEachRendererOn(const Node& n, F f) {
  std::size_t i = 0;
  for (const auto& c : n.Components())
    if (Renderer2D* r = AsRenderer(c.get())) f(*r, i++);
}

Tween& Start(const Object* owner, float seconds, std::function<void(float)> apply, std::function<void()> onStart = {}) {
  TweenRunner& runner = TweenRunner::Of(World::Current());
  return runner.Add(std::make_unique<Tween>(runner.NextId(), owner, seconds, std::move(apply), std::move(onStart)));
}

// A start value read when the tween begins, shared by its start and apply steps.
template <class T>
std::shared_ptr<T> Slot() {
  return std::make_shared<T>();
}

// A node property eased from the value it has when the tween begins to `to`.
template <class T, class Get, class Set>
Tween& Between(Node* target, T to, float seconds, Get get, Set set) {
  auto from = Slot<T>();
  Ref<Node> ref(target);
  return Start(
      target, seconds,
      [ref, from, to, set](float t) {
        if (Node* n = ref.Get()) set(*n, Lerp(*from, to, t));
      },
      [ref, from, get] {
        if (const Node* n = ref.Get()) *from = get(*n);
      });
}

}  // namespace

Tween::Tween(TweenId id, const Object* owner, float seconds, std::function<void(float)> apply, std::function<void()> onStart)
    : id_(id), owner_(owner ? owner->GetHandle() : Handle{}), owned_(owner != nullptr), duration_(std::max(seconds, 0.f)),
      apply_(std::move(apply)), onStart_(std::move(onStart)) {}

// Defined here because Progress is a complete type only in this file, and deleting it needs that.
Tween::~Tween() = default;

// The ease is read once, when the delay has passed and the tween starts; setting it later changes
// nothing.
Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

bool Tween::Advance(float dt) {
  if (Orphaned()) return false;
  if (!started_) {
    delay_ -= dt;
    if (delay_ > 1e-6f) return true;
    started_ = true;
    dt = -delay_;  // what is left of this frame after the delay
    progress_ = std::make_unique<Progress>(Progress{MakeProgress(ease_)});
    if (onStart_) onStart_();
    if (Orphaned()) return false;
  }
  auto& tw = progress_->tw;
  const float value = duration_ <= 0 ? 1.f : tw.step(dt / duration_);
  if (apply_) apply_(duration_ <= 0 ? 1.f : value);
  if (duration_ > 0 && tw.progress() < 1.f) return true;
  if (apply_) apply_(1.f);
  if (onComplete_ && !Orphaned()) onComplete_();
  return false;
}

TweenRunner& TweenRunner::Of(World& world) {
  // Tweens start many times a frame; the search through every component is paid once a world.
  thread_local Ref<TweenRunner> cached;
  // The cached runner counts only for its own world; for another world, or once the runner is
  // gone, the search below runs again.
  if (TweenRunner* r = cached.Get(); r && &r->world() == &world) return *r;
  TweenRunner* runner = world.FindObject<TweenRunner>(true);
  if (!runner) {
    Node* n = world.CreateNode("Tweens");
    world.KeepAcrossScenes(n);
    runner = n->AddComponent<TweenRunner>();
  }
  cached = Ref<TweenRunner>(runner);
  return *runner;
}

Tween& TweenRunner::Add(std::unique_ptr<Tween> tween) {
  tweens_.push_back(std::move(tween));
  // The tween lives on the heap, so this reference survives growth of the list, but not the end of
  // the tween. Keep the id for later use.
  return *tweens_.back();
}

void TweenRunner::Kill(TweenId id) {
  for (auto& t : tweens_)
    if (t && t->id_ == id) t->killed_ = true;
}

void TweenRunner::KillAllOf(const Node* target) {
  if (!target) return;
  for (auto& t : tweens_)
    if (t && t->owned_ && t->owner_ == target->GetHandle()) t->killed_ = true;
}

void TweenRunner::OnFrame() {
  const float dt = world().time.deltaTime;
  // Callbacks may start new tweens: they join the list and first advance next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::unique_ptr<Tween>& slot = tweens_[i];
    // Advance may add tweens and so move the array, which leaves slot dangling; the reset
    // therefore indexes tweens_ afresh.
    if (slot && !slot->Advance(dt)) tweens_[i].reset();
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t; });
}

// The curve starts at p[0] and ends at p[3], while the middle points only pull on it. At t 0.5 the
// weights are 1/8, 3/8, 3/8 and 1/8.
Vec3 CubicBezier(const std::array<Vec3, 4>& p, float t) {
  const float u = 1 - t;
  return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

Tween& Tweens::Move(Node* target, Vec3 to, float seconds) {
  return Between(
      target, to, seconds, [](const Node& n) { return n.WorldPosition(); }, [](Node& n, Vec3 v) { n.SetWorldPosition(v); });
}

Tween& Tweens::MoveLocal(Node* target, Vec3 to, float seconds) {
  return Between(
      target, to, seconds, [](const Node& n) { return n.localPosition; }, [](Node& n, Vec3 v) { n.localPosition = v; });
}

Tween& Tweens::Scale(Node* target, Vec3 to, float seconds) {
  return Between(
      target, to, seconds, [](const Node& n) { return n.localScale; }, [](Node& n, Vec3 v) { n.localScale = v; });
}

Tween& Tweens::Rotate(Node* target, float to, float seconds) {
  return Between(
      target, to, seconds, [](const Node& n) { return n.localRotation; }, [](Node& n, float v) { n.localRotation = v; });
}

Tween& Tweens::Fade(Node* target, float to, float seconds) {
  auto from = Slot<std::vector<float>>();
  Ref<Node> ref(target);
  return Start(
      target, seconds,
      [ref, from, to](float t) {
        if (const Node* n = ref.Get())
          ForEachRendererOn(*n, [&](Renderer2D& r, std::size_t i) {
            if (i < from->size()) r.color.a = Lerp((*from)[i], to, t);
          });
      },
      [ref, from] {
        if (!ref) return;
        from->clear();
        ForEachRendererOn(*ref, [&](const Renderer2D& r, std::size_t) { from->push_back(r.color.a); });
      });
}

Tween& Tweens::Path(Node* target, const std::array<Vec3, 4>& points, float seconds) {
  Ref<Node> ref(target);
  return Start(target, seconds, [ref, points](float t) {
    if (ref) ref->SetWorldPosition(CubicBezier(points, t));
  });
}

Tween& Tweens::Value(float from, float to, float seconds, std::function<void(float)> onValue) {
  return Start(nullptr, seconds, [from, to, onValue](float t) {
    if (onValue) onValue(Lerp(from, to, t));
  });
}

Tween& Tweens::Delay(const Object& owner, float seconds, std::function<void()> then) {
  Tween& t = Start(&owner, 0, {});
  t.SetDelay(seconds).OnComplete(std::move(then));
  return t;
}

void Tweens::Kill(TweenId id) { TweenRunner::Of(World::Current()).Kill(id); }
void Tweens::KillAllOf(const Node* target) { TweenRunner::Of(World::Current()).KillAllOf(target); }

}  // namespace engine
