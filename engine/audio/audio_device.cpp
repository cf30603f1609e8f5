/*
 * Sends playback to the installed device, or to one process-wide recorder while none is set. The
 * installed pointer is not owned here, so it must be cleared with Set(nullptr) before its device
 * dies.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>

namespace engine {
namespace {
AudioDevice* g_device = nullptr;
}

AudioDevice& AudioDevice::Get() {
  static RecordingAudioDevice fallback;
  return g_device ? *g_device : fallback;
}

void AudioDevice::Set(AudioDevice* device) { g_device = device; }

VoiceId RecordingAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
  if (!clip) return -1;
  history_.push_back({clip->name, volume, loop});
  const VoiceId id = next_++;
  // Only loops are tracked; a one-shot gets an id but IsPlaying is false for it straight away.
  if (loop) looping_.push_back(id);
  return id;
}

void RecordingAudioDevice::Stop(VoiceId voice) { std::erase(looping_, voice); }

bool RecordingAudioDevice::IsPlaying(VoiceId voice) const {
  return std::find(looping_.begin(), looping_.end(), voice) != looping_.end();
}

}  // namespace engine
