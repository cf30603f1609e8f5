#pragma once
// A small room: parallel damped combs into series all-passes. Short tails for effects, a longer
// one for the music (run over the loop twice so its tail wraps round seamlessly).
#include "app/sound/synth.h"

namespace app::sound {

struct RoomSettings {
  bool dense = false;    // more echoes (for the music); effects need fewer
  float size = 0.5f;     // 0..1, feedback of the combs
  float damping = 0.4f;  // 0..1, how fast highs die
  float wet = 0.2f;      // share of the reverberated signal
};

void AddReverb(Buffer& b, RoomSettings room);
// For a loop: the tail of the end rings on into the start.
void AddLoopReverb(Buffer& b, RoomSettings room);

}  // namespace app::sound
