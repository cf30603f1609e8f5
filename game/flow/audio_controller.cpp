#include "game/flow/audio_controller.h"

#include "engine/store/preferences.h"
#include "game/flow/preference_keys.h"

namespace game {

void AudioController::PlayMusic() {
  engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  if (engine::Preferences::GetInt(prefs::kMusic, 0) == 1)
    source->Play();
  else
    source->Stop();
}

void AudioController::PlayEffect(const engine::AudioClipPtr& clip) {
  if (engine::Preferences::GetInt(prefs::kSounce, 0) != 1) return;
  if (engine::AudioSource* source = _audioSource.Get()) source->PlayOneShot(clip, Volume);
}

void AudioController::PlayExplode(int combo) {
  switch (combo) {
    case 1: return PlayEffect(Explode1);
    case 2: return PlayEffect(Explode2);
    case 3: return PlayEffect(Explode3);
    case 4: return PlayEffect(Explode4);
    case 5: return PlayEffect(Explode5);
    default: return PlayEffect(Explode6);
  }
}

void AudioController::PlayComboAudio(int combo) {
  switch (combo) {
    // Praise starts at two lines; a single line gets the clearing sound alone.
    case 2: return PlayEffect(Good);
    case 3: return PlayEffect(Great);
    case 4: return PlayEffect(Perfect);
    case 5: return PlayEffect(Incredible);
    default: return;
  }
}

}  // namespace game
