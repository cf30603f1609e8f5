#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/stream_player.h"

using namespace engine;

namespace {

constexpr int kRate = 1000;  // a fade is then 150 frames
constexpr int kFade = static_cast<int>(StreamPlayer::kFadeSeconds * kRate);

// A steady half-scale tone in both channels that counts the frames asked of it.
class Steady : public AudioStream {
 public:
  int SampleRate() const override { return kRate; }
  void Render(float* stereo, int frames) override {
    std::fill(stereo, stereo + 2 * frames, 0.5f);
    rendered += frames;
  }
  long rendered = 0;
};

std::vector<std::int16_t> Fill(StreamPlayer& p, int frames, int channels = 2) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames * channels), -1);
  p.Fill(out.data(), frames, channels);
  return out;
}

// Every sample within a step of its neighbour: a glide, never a jump.
void ExpectGlides(const std::vector<std::int16_t>& s, int from, int to) {
  ASSERT_FALSE(s.empty());
  EXPECT_NEAR(s.front(), from, 150);
  EXPECT_NEAR(s.back(), to, 150);
  for (std::size_t i = 2; i < s.size(); i += 2) EXPECT_LE(std::abs(s[i] - s[i - 2]), 120) << "frame " << i / 2;
}

TEST(StreamPlayer, StartStopPauseAndVolumeGlideAndNeverJump) {
  auto stream = std::make_shared<Steady>();
  StreamPlayer p(kRate);
  EXPECT_EQ(Fill(p, 10), std::vector<std::int16_t>(20, 0));  // nothing to play: silence
  p.Play(stream, 1);
  EXPECT_TRUE(p.Playing());
  const int full = 16384;
  struct Case {
    const char* what;
    void (*change)(StreamPlayer&);
    int from, to;
  };
  const Case cases[] = {
      {"start", [](StreamPlayer&) {}, 0, full},
      {"volume down", [](StreamPlayer& q) { q.SetVolume(0.5f); }, full, full / 2},
      {"pause", [](StreamPlayer& q) { q.SetPaused(true); }, full / 2, 0},
      {"resume", [](StreamPlayer& q) { q.SetPaused(false); }, 0, full / 2},
      {"stop", [](StreamPlayer& q) { q.Stop(); }, full / 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(p);
    ExpectGlides(Fill(p, kFade + 10), c.from, c.to);
  }
  EXPECT_FALSE(p.Playing());
  // Faded out, the stream is held: nothing more is made until it plays again, from there.
  const long held = stream->rendered;
  EXPECT_EQ(Fill(p, 100), std::vector<std::int16_t>(200, 0));
  EXPECT_EQ(stream->rendered, held);
  p.Play(stream, 1);
  ExpectGlides(Fill(p, kFade + 10), 0, full);
}

TEST(StreamPlayer, StoppedAndPlayedAgainMidFadeTurnsBackWithoutAJump) {
  auto stream = std::make_shared<Steady>();
  StreamPlayer p(kRate);
  p.Play(stream, 1);
  Fill(p, kFade + 10);
  p.Stop();
  const std::vector<std::int16_t> down = Fill(p, kFade / 2);
  p.Play(stream, 1);
  const std::vector<std::int16_t> up = Fill(p, kFade);
  EXPECT_LE(std::abs(up.front() - down.back()), 120);
  EXPECT_NEAR(up.back(), 16384, 150);
  // A different stream starts from silence; a mono output gets the mean of the channels.
  p.Play(std::make_shared<Steady>(), 1);
  const std::vector<std::int16_t> mono = Fill(p, kFade + 10, 1);
  EXPECT_NEAR(mono.front(), 0, 150);
  EXPECT_NEAR(mono.back(), 16384, 150);
}

}  // namespace
