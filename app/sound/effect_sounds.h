#pragma once
// The game's one-shot sounds, 16-bit mono at 22050 Hz: praise jingles ("Good", "Great",
// "Perfect", "Incredible"), clearing sounds "Explode1" ... "Explode6" of growing size, the piece's
// "PutUp", "PutDown" and "PutFaild", "GameOver" and "ClickButton".
#include <vector>

#include "engine/audio/audio_clip.h"

namespace app::sound {

inline constexpr int kEffectSampleRate = 22050;

std::vector<engine::AudioClipPtr> BuildEffectSounds();

}  // namespace app::sound
