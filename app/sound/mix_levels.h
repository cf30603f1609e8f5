#pragma once
// The game's mix: the sound player's source plays the music at kSourceVolume and every effect at
// kSourceVolume x kEffectVolume. The music is made quiet enough to sit 6 to 10 dB under the
// effects there, and the loudest clearing move over it stays under full scale.
namespace app::sound {

inline constexpr float kSourceVolume = 0.55f;
inline constexpr float kEffectVolume = 1.0f;

}  // namespace app::sound
