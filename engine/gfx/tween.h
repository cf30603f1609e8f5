#pragma once
// Tweens: fade, scale, move (straight or along a cubic Bezier path), rotate, a plain value, and
// delays, each with easing, a start delay and a completion callback. Eased progress comes from
// tweeny. A tween whose target node (or, for a delay, owner) is destroyed ends quietly, without its
// callback.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Node;
class World;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack, OutBounce };

using TweenId = std::uint64_t;

class Tween {
 public:
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  Tween& SetEase(Ease ease);
  Tween& OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
  }
  TweenId Id() const { return id_; }

 private:
  friend class TweenRunner;
  friend class Tweens;
  struct Progress;  // tweeny's eased 0..1 over the duration

 public:
  // The tween ends with `owner` when it has one: its target node, or the owner of a delay.
  Tween(TweenId id, const Object* owner, float seconds, std::function<void(float)> apply, std::function<void()> onStart);
  ~Tween();

 private:
  // Advances by dt seconds; false once finished, killed or orphaned.
  bool Advance(float dt);
  bool Orphaned() const { return killed_ || (owned_ && !IsAliveHandle(owner_)); }

  TweenId id_;
  Handle owner_;
  bool owned_;
  bool killed_ = false;
  float duration_;
  float delay_ = 0;
  bool started_ = false;
  Ease ease_ = Ease::Linear;
  std::unique_ptr<Progress> progress_;
  std::function<void(float)> apply_;  // eased progress -> property
  std::function<void()> onStart_;     // reads the start value when the tween begins
  std::function<void()> onComplete_;
};

// Runs the tweens of one world; lives on a node that survives scene loads.
class TweenRunner final : public Component {
 public:
  static TweenRunner& Of(World& world);
  Tween& Add(std::unique_ptr<Tween> tween);
  void Kill(TweenId id);
  void KillAllOf(const Node* target);
  std::size_t Count() const { return tweens_.size(); }
  TweenId NextId() { return nextId_++; }

 protected:
  void OnFrame() override;

 private:
  std::vector<std::unique_ptr<Tween>> tweens_;
  TweenId nextId_ = 1;
};

// Starting tweens in the running world. Start values are read when the tween begins (after its
// delay), so chained tweens compose.
class Tweens {
 public:
  static Tween& Move(Node* target, Vec3 worldTo, float seconds);
  static Tween& MoveLocal(Node* target, Vec3 localTo, float seconds);
  static Tween& Scale(Node* target, Vec3 to, float seconds);
  static Tween& Rotate(Node* target, float degreesTo, float seconds);
  // Alpha of every renderer on the node itself (sprites, images, texts, particles).
  static Tween& Fade(Node* target, float alphaTo, float seconds);
  // Cubic Bezier in world space: start, two control points, end.
  static Tween& Path(Node* target, const std::array<Vec3, 4>& points, float seconds);
  static Tween& Value(float from, float to, float seconds, std::function<void(float)> onValue);
  // Calls `then` after the delay unless its owner (a node or a component) has been destroyed.
  static Tween& Delay(const Object& owner, float seconds, std::function<void()> then);
  static void Kill(TweenId id);
  static void KillAllOf(const Node* target);
};

Vec3 CubicBezier(const std::array<Vec3, 4>& p, float t);

}  // namespace engine
