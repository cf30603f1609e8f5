#pragma once
// A sound source: its own clip (played with Play, looping when loop is set; the music) and
// one-shots of any clip at a volume scale.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;

  void Play();
  void Stop();
  bool IsPlaying() const;
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

 protected:
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  VoiceId voice_ = -1;
};

}  // namespace engine
