#pragma once
// Where sounds go. The platform installs the real mixer; without one, a recording device keeps
// a list of what was played (tests read it).
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = int;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // volume 0..1; a looping voice plays until stopped. Returns a voice id, or -1.
  virtual VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;

  // The installed device (the recording device when none was installed).
  static AudioDevice& Get();
  static void Set(AudioDevice* device);
};

// Records every play; voices "play" until stopped.
class RecordingAudioDevice : public AudioDevice {
 public:
  struct Played {
    std::string clip;
    float volume;
    bool loop;
  };

  VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId, float) override {}

  const std::vector<Played>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

 private:
  std::vector<Played> history_;
  std::vector<VoiceId> looping_;
  VoiceId next_ = 1;
};

}  // namespace engine
