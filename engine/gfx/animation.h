#pragma once
// Animation clips played by name: keyframed position, scale, rotation and alpha of the node or of
// a child found by path. A clip runs once (and rests on its last frame) or loops.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace engine {

enum class AnimatedProperty { PositionX, PositionY, PositionZ, ScaleX, ScaleY, Rotation, Alpha };

struct Keyframe {
  float time;
  float value;
};

struct AnimationTrack {
  std::string path;  // "" is the animated node itself, else a child path "a/b"
  AnimatedProperty property;
  std::vector<Keyframe> keys;  // in time order; values between keys are interpolated linearly
};

struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  float Sample(const AnimationTrack& track, float time) const;
};

class Animation : public Component {
 public:
  std::map<std::string, AnimationClip> clips;
  std::string defaultClip;  // played when enabled, if set
  bool playAutomatically = true;
  Signal onFinished;  // a clip that does not loop reached its end

  void AddClip(AnimationClip clip);
  // Restarts the named clip; false (and a log line) when there is none.
  bool Play(const std::string& clipName);
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(const std::string& clipName) const { return playing_ && current_ == clipName; }
  const std::string& Current() const { return current_; }

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  void Apply(const AnimationClip& clip, float time);
  std::string current_;
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace engine
