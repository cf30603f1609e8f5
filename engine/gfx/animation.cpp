#include "engine/gfx/animation.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/renderer2d.h"

namespace engine {

// Holds the first value before the first key and the last value after the last. Between keys (0,
// 0) and (1, 10), time 0.25 gives 2.5. Keys must be in time order, as the first key not earlier
// than time ends the search.
float AnimationClip::Sample(const AnimationTrack& track, float time) const {
  const auto& k = track.keys;
  if (k.empty()) return 0;
  if (time <= k.front().time) return k.front().value;
  for (std::size_t i = 1; i < k.size(); ++i) {
    if (time > k[i].time) continue;
    const float span = k[i].time - k[i - 1].time;
    const float t = span > 0 ? (time - k[i - 1].time) / span : 1;
    return Lerp(k[i - 1].value, k[i].value, t);
  }
  return k.back().value;
}

void Animation::AddClip(AnimationClip clip) {
  // Copied, because the clip is moved from in the next statement.
  std::string name = clip.name;
  clips[name] = std::move(clip);
}

bool Animation::Play(const std::string& clipName) {
  auto it = clips.find(clipName);
  if (it == clips.end()) {
    Log::Warning("animation clip not found: " + clipName + " on " + node()->name);
    return false;
  }
  current_ = clipName;
  time_ = 0;
  playing_ = true;
  SetFrameStepIdle(false);
  Apply(it->second, 0);
  return true;
}

void Animation::Stop() { playing_ = false; }

void Animation::OnEnable() {
  if (playAutomatically && !defaultClip.empty()) Play(defaultClip);
}

void Animation::OnFrame() {
  // Most animations rest on their last frame: they leave the frame steps until played again.
  if (!playing_) return SetFrameStepIdle(true);
  auto it = clips.find(current_);
  if (it == clips.end()) return Stop();
  const AnimationClip& clip = it->second;
  time_ += world().time.deltaTime;
  if (time_ >= clip.length) {
    if (clip.loop && clip.length > 0) {
      time_ = std::fmod(time_, clip.length);
    } else {
      Apply(clip, clip.length);
      playing_ = false;
      onFinished.Raise();
      return;
    }
  }
  Apply(clip, time_);
}

void Animation::Apply(const AnimationClip& clip, float time) {
  for (const auto& track : clip.tracks) {
    Node* target = track.path.empty() ? node() : node()->FindChild(track.path);
    if (!target) continue;
    const float v = clip.Sample(track, time);
    switch (track.property) {
      case AnimatedProperty::PositionX: target->localPosition.x = v; break;
      case AnimatedProperty::PositionY: target->localPosition.y = v; break;
      case AnimatedProperty::PositionZ: target->localPosition.z = v; break;
      case AnimatedProperty::ScaleX: target->localScale.x = v; break;
      case AnimatedProperty::ScaleY: target->localScale.y = v; break;
      case AnimatedProperty::Rotation: target->localRotation = v; break;
      case AnimatedProperty::Alpha:
        for (const auto& c : target->Components())
          if (Renderer2D* r = AsRenderer(c.get())) r->color.a = v;
        break;
    }
  }
}

}  // namespace engine
