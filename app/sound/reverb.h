#pragma once
// A small room: parallel damped combs into series all-passes. Short tails for effects, a longer
// one for the music, run as it plays (one room a channel, a little apart for width).
#include "app/sound/synth.h"

namespace app::sound {

struct RoomSettings {
  bool dense = false;    // more echoes (for the music); effects need fewer
  float size = 0.5f;     // 0..1, feedback of the combs
  float damping = 0.4f;  // 0..1, how fast highs die
  float wet = 0.2f;      // share of the reverberated signal
};

class Comb;
class AllPass;

class Room {
 public:
  // spread: how many samples longer every delay is (the other channel's room).
  Room(int rate, RoomSettings settings, int spread = 0);
  ~Room();
  Room(Room&&) noexcept;
  // The room's answer to one more sample (the reverberated part only).
  float Run(float x);

 private:
  std::vector<Comb> combs_;
  std::vector<AllPass> passes_;
};

void AddReverb(Buffer& b, RoomSettings room);

}  // namespace app::sound
