#include "app/sound/reverb.h"

#include <array>

namespace app::sound {

class Comb {
 public:
  Comb(int length, float feedback, float damping) : line_(length, 0.f), feedback_(feedback), damping_(damping) {}
  float Run(float x) {
    const float y = line_[pos_];
    // A low-pass inside the feedback path: each trip round the line loses more treble, so later
    // echoes sound duller.
    store_ = y * (1 - damping_) + store_ * damping_;
    line_[pos_] = x + store_ * feedback_;
    if (++pos_ == line_.size()) pos_ = 0;
    return y;
  }

 private:
  std::vector<float> line_;
  std::size_t pos_ = 0;
  float feedback_, damping_, store_ = 0;
};

class AllPass {
 public:
  explicit AllPass(int length) : line_(length, 0.f) {}
  float Run(float x) {
    const float y = line_[pos_];
    line_[pos_] = x + y * 0.5f;
    if (++pos_ == line_.size()) pos_ = 0;
    return y - x;
  }

 private:
  std::vector<float> line_;
  std::size_t pos_ = 0;
};

Room::Room(int rate, RoomSettings s, int spread) {
  const float scale = rate / 44100.f, feedback = 0.7f + 0.28f * s.size;
  static constexpr int kCombs[] = {1116, 1277, 1422, 1188, 1356, 1491}, kPasses[] = {556, 341, 441};
  const int combs = s.dense ? 6 : 4, passes = s.dense ? 3 : 2;
  for (int i = 0; i < combs; ++i) combs_.emplace_back(static_cast<int>((kCombs[i] + spread) * scale), feedback, s.damping);
  for (int i = 0; i < passes; ++i) passes_.emplace_back(static_cast<int>((kPasses[i] + spread) * scale));
}

Room::~Room() = default;
Room::Room(Room&&) noexcept = default;

float Room::Run(float x) {
  x += 1e-15f;  // keeps the decaying feedback out of (very slow) denormal numbers
  float sum = 0;
  for (Comb& c : combs_) sum += c.Run(x);
  sum *= 1.f / combs_.size();
  for (AllPass& a : passes_) sum = a.Run(sum);
  return sum;
}

void AddReverb(Buffer& b, RoomSettings s) {
  Room room(b.sampleRate, s);
  // With wet at 0.3 this keeps 0.7 of the dry sample and adds 0.9 of the room's output.
  for (float& v : b.samples) v = v * (1 - s.wet) + room.Run(v) * s.wet * 3;
}

}  // namespace app::sound
