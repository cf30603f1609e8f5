/*
 * Plays through whichever device is current at each call, tracking one voice so that a new Play
 * replaces the last.
 */
#include "engine/audio/audio_source.h"

namespace engine {

void AudioSource::Play() {
  Stop();
  // Checked after Stop, so playing while muted still silences the old voice.
  if (!clip || mute) return;
  voice_ = AudioDevice::Get().Play(clip, volume, loop);
}

void AudioSource::Stop() {
  if (voice_ < 0) return;
  AudioDevice::Get().Stop(voice_);
  voice_ = -1;
}

bool AudioSource::IsPlaying() const { return voice_ >= 0 && AudioDevice::Get().IsPlaying(voice_); }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot || mute) return;
  // The voice id is dropped, so Stop cannot cut a one-shot short.
  AudioDevice::Get().Play(oneShot, volume * volumeScale, false);
}

}  // namespace engine
