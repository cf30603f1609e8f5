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
  // Holds every voice where it is (the app went to the background) and lets them go on again.
  virtual void SetPaused(bool paused) = 0;
  virtual bool Paused() const = 0;
  // Frees what is made again on demand (low memory): the bytes freed.
  virtual std::size_t ReleaseCaches() { return 0; }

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
  void SetPaused(bool paused) override { paused_ = paused; }
  bool Paused() const override { return paused_; }

  const std::vector<Played>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

 private:
  std::vector<Played> history_;
  std::vector<VoiceId> looping_;
  VoiceId next_ = 1;
  bool paused_ = false;
};

}  // namespace engine
