#pragma once
// The game scene's sound player: the music on its source, and every effect as a one-shot on the
// same source. "Music" (1 = on) decides the music at start and at each toggle; "Sounce" (1 = on)
// is read at every effect, so a toggle takes effect at once.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

class AudioController : public engine::Component {
 public:
  static AudioController* Instance() { return instance_.Get(); }

  engine::Ref<engine::AudioSource> _audioSource;
  engine::AudioClipPtr Good, Great, Perfect, Incredible;
  engine::AudioClipPtr Explode1, Explode2, Explode3, Explode4, Explode5, Explode6;
  engine::AudioClipPtr PutDown, PutUp, PutFaild, GameOver, ClickButton;
  float Volume = 1;

  void PlayMusic();
  void PlayClickButton() { PlayEffect(ClickButton); }
  void PlayPutBlockUpAudio() { PlayEffect(PutUp); }
  void PlayPutBlockDownAudio() { PlayEffect(PutDown); }
  void PlayPutBlockFaildAudio() { PlayEffect(PutFaild); }
  void PlayGameOverAudio() { PlayEffect(GameOver); }
  // Clearing sound for 1 to 5 lines; Explode6 for any other number.
  void PlayExplode(int combo);
  // Praise for 2 to 5 lines; nothing for any other number.
  void PlayComboAudio(int combo);

 protected:
  void OnCreate() override { instance_ = this; }
  void OnStart() override { PlayMusic(); }

 private:
  void PlayEffect(const engine::AudioClipPtr& clip);
  static inline engine::Ref<AudioController> instance_;
};

}  // namespace game
