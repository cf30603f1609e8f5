#pragma once
// The background music: a calm four-bar loop (12 s at 80 beats a minute) of pad chords, a soft
// bass, a plucked arpeggio and a gentle electric-piano melody. Its end joins its start: every
// tail, the reverb's too, rings on into the beginning.
#include "engine/audio/audio_clip.h"

namespace app::sound {

inline constexpr int kMusicSampleRate = 22050;

engine::AudioClipPtr BuildMusicLoop();

}  // namespace app::sound
