#pragma once
// The game's one-shot sounds, 16-bit mono at the mixer's rate: praise jingles ("Good", "Great",
// "Perfect", "Incredible") rising in loudness, clearing sounds "Explode1" ... "Explode6" of
// growing size, the piece's "PutUp", "PutDown" and "PutFaild", "GameOver" and "ClickButton".
// Each holds its whole tail: it ends where it has died away.
#include <vector>

#include "engine/audio/audio_clip.h"

namespace app::sound {

std::vector<engine::AudioClipPtr> BuildEffectSounds();

}  // namespace app::sound
