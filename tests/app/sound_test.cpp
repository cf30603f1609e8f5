/*
 * Measures the game's sounds as raw 16-bit samples: peak, length, quiet edges, ringing and the
 * seam of the music loop. The limits are ranges and comparisons, not exact samples, so a sound can
 * be retuned within them. The tests all read the one bank behind GetSounds().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/sound/sound_bank.h"
#include "engine/core/log.h"

namespace {

// These are lookup keys and must match the bank letter for letter, "PutFaild" included. Their
// number is checked as well, so a new effect has to be added here.
const char* const kEffects[] = {"Good",     "Great",    "Perfect",  "Incredible", "Explode1", "Explode2",
                                "Explode3", "Explode4", "Explode5", "Explode6",   "PutDown",  "PutUp",
                                "PutFaild", "GameOver", "ClickButton"};

int Peak(const engine::AudioClip& c) {
  int peak = 0;
  // The peak is kept as an int because the size of -32768 does not fit into 16 bits.
  for (const std::int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Energy after the first fifth of a second: how much a sound rings on.
double TailEnergy(const engine::AudioClip& c) {
  double e = 0;
  // At 22050 samples a second the sum starts at sample 4410; a clip shorter than that gives 0. It
  // is a sum and not a mean, so a longer tail counts for more.
  for (std::size_t i = c.sampleRate / 5; i < c.samples.size(); ++i) e += static_cast<double>(c.samples[i]) * c.samples[i];
  return e;
}

TEST(Sounds, EveryEffectIsCleanAudibleAndClickFree) {
  const app::SoundBank& bank = app::GetSounds();
  EXPECT_EQ(bank.EffectNames().size(), std::size(kEffects));
  for (const char* name : kEffects) {
    const engine::AudioClipPtr clip = bank.Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, name);
    EXPECT_TRUE(clip->sampleRate == 22050 || clip->sampleRate == 44100) << name;
    ASSERT_GT(clip->samples.size(), 1000u) << name;
    // Full scale is 32767, so a peak must lie between about a quarter of it and just below the
    // top.
    const int peak = Peak(*clip);
    EXPECT_LT(peak, 32000) << name << " clips or has no headroom";
    EXPECT_GT(peak, 8000) << name << " is nearly silent";
    // 330 is about one percent of full scale. The size check above keeps the two indexes from the
    // end valid.
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}, clip->samples.size() - 2, clip->samples.size() - 1})
      EXPECT_LT(std::abs(clip->samples[i]), 330) << name << " starts or ends with a click (sample " << i << ")";
  }
}

TEST(Sounds, ClearingSoundsGrowWithTheLines) {
  const app::SoundBank& bank = app::GetSounds();
  for (int n = 1; n < 6; ++n) {
    const auto smaller = bank.Get("Explode" + std::to_string(n)), bigger = bank.Get("Explode" + std::to_string(n + 1));
    EXPECT_GT(bigger->LengthSeconds(), smaller->LengthSeconds()) << n;
    // Each step must ring at least 1.3 times as strongly, so the sixth has over 3.7 times the tail
    // of the first.
    EXPECT_GT(TailEnergy(*bigger), TailEnergy(*smaller) * 1.3) << n;
  }
}

TEST(Sounds, TheMusicLoopJoinsSmoothly) {
  const engine::AudioClipPtr music = app::GetSounds().Get("Music");
  ASSERT_TRUE(music);
  EXPECT_EQ(music->name, "Music");
  EXPECT_GE(music->LengthSeconds(), 8.f);
  EXPECT_LE(music->LengthSeconds(), 16.f);
  EXPECT_LT(Peak(*music), 32000);
  // The step from the last sample back to the first is no bigger than the music's own steps.
  const auto& s = music->samples;
  // The root mean square of the steps between neighbouring samples. With a typical step of 100 the
  // seam may jump by 408; the fixed 8 keeps the limit usable for very quiet music.
  double squares = 0;
  for (std::size_t i = 1; i < s.size(); ++i) squares += std::pow(s[i] - s[i - 1], 2);
  const double typicalStep = std::sqrt(squares / (s.size() - 1));
  EXPECT_LE(std::abs(s.front() - s.back()), 4 * typicalStep + 8);
  // And the level runs on: the last and first tenths of a second are about as loud.
  const std::size_t tenth = music->sampleRate / 10;
  double head = 0, tail = 0;
  for (std::size_t i = 0; i < tenth; ++i) head += std::abs(s[i]), tail += std::abs(s[s.size() - 1 - i]);
  EXPECT_NEAR(head / tail, 1.0, 0.5);
  // Get() has already handed out the clip, so the bank must report it as ready.
  EXPECT_TRUE(app::GetSounds().MusicReady());
}

TEST(Sounds, AnUnknownNameIsNoneAndLogged) {
  engine::LogCapture log;
  // Just past the last of the six: the result is a null clip, which callers have to check for.
  EXPECT_FALSE(app::GetSounds().Get("Explode7"));
  EXPECT_TRUE(log.Contains("no clip named Explode7"));
}

}  // namespace
