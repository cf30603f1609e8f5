#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/sound/instruments.h"
#include "app/sound/mix_levels.h"
#include "app/sound/music_stream.h"
#include "app/sound/sound_bank.h"
#include "app/sound/sound_measures.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

namespace {

using namespace app::sound;

const char* const kEffects[] = {"Good",     "Great",    "Perfect", "Incredible", "Explode1", "Explode2", "Explode3",   "Explode4",
                                "Explode5", "Explode6", "PutDown", "PutUp",      "PutFaild", "GameOver", "ClickButton"};

std::vector<float> Samples(const std::string& name) { return ToFloats(*app::GetSounds().Get(name)); }

double Loudness(const std::string& name) { return LoudestWindowLufs(Samples(name), engine::kOutputRate); }

TEST(Sounds, EveryEffectIsCleanEndsInSilenceAndCarriesOnAPhoneSpeaker) {
  const app::SoundBank& bank = app::GetSounds();
  EXPECT_EQ(bank.EffectNames().size(), std::size(kEffects));
  for (const char* name : kEffects) {
    const engine::AudioClipPtr clip = bank.Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(clip->sampleRate, engine::kOutputRate) << name;
    const std::vector<float> s = ToFloats(*clip);
    ASSERT_GT(s.size(), 1000u) << name;
    const Measures m = Measure(s, clip->sampleRate);
    EXPECT_LT(m.peakDb, -0.5) << name << " has no headroom";
    EXPECT_GT(m.peakDb, -15) << name << " is nearly silent";
    EXPECT_LT(std::abs(m.dc), 0.002) << name;
    EXPECT_LT(m.onsetMs, 3) << name << " starts late";
    EXPECT_LT(std::abs(s.front()), 0.01f) << name << " starts with a click";
    EXPECT_LT(m.endDb, -60) << name << " is cut before its tail has died away";
    EXPECT_GE(m.loudestAbove300, 0.5) << name << " lies mostly below what a phone speaker plays";
  }
}

// Bigger clears and better praise sound bigger: at least 1 LU a step, six lines 6 LU over one.
TEST(Sounds, ClearingAndPraiseLaddersRiseInLoudness) {
  const std::vector<std::vector<std::string>> ladders = {{"Explode1", "Explode2", "Explode3", "Explode4", "Explode5", "Explode6"},
                                                         {"Good", "Great", "Perfect", "Incredible"}};
  for (const auto& ladder : ladders)
    for (std::size_t i = 1; i < ladder.size(); ++i) EXPECT_GE(Loudness(ladder[i]) - Loudness(ladder[i - 1]), 1.0) << ladder[i];
  EXPECT_GE(Loudness("Explode6") - Loudness("Explode1"), 6.0);
  for (int n = 1; n < 6; ++n)
    EXPECT_GT(app::GetSounds().Get("Explode" + std::to_string(n + 1))->LengthSeconds(),
              app::GetSounds().Get("Explode" + std::to_string(n))->LengthSeconds());
}

// A note far up, made at the output rate and at four times it: below the output's Nyquist limit
// both hold the same partials, so whatever the first has more of there folded back.
TEST(Sounds, NoInstrumentFoldsPartialsBackPastTheNyquistLimit) {
  constexpr int kRate = engine::kOutputRate, kSize = 8192;
  const Instrument instruments[] = {Instrument::kBell, Instrument::kElectricPiano, Instrument::kPad, Instrument::kBass,
                                    Instrument::kPluck};
  for (const Instrument instrument : instruments)
    for (const int midi : {96, 103, 108}) {
      const Note note{0, NoteHz(midi), 0.2f, 0.5f};
      Buffer at(kRate, 0.4f), above(4 * kRate, 0.4f);
      Play(at, instrument, note);
      Play(above, instrument, note);
      const std::vector<double> p = PowerSpectrum(at.samples, kSize), q = PowerSpectrum(above.samples, 4 * kSize);
      double folded = 0, total = 0;
      for (std::size_t b = 1; b < p.size() * 0.9; ++b) {
        const double expected = q[b] / 16;  // four times the samples in each window
        total += p[b];
        folded += std::max(0.0, p[b] - expected * 1.05);
      }
      EXPECT_LT(folded / total, 1e-4) << "instrument " << static_cast<int>(instrument) << " at MIDI " << midi;
    }
}

// One pass of the song and a second past it, at the game's volumes beside the effects.
TEST(Sounds, TheMusicLoopsSeamlesslySitsUnderTheEffectsAndSuitsSmallSpeakers) {
  MusicStream music(engine::kOutputRate);
  const long frames = std::lround(kSongSeconds * engine::kOutputRate);
  EXPECT_GE(kSongSeconds, 48);
  EXPECT_LE(kSongSeconds, 60);
  std::vector<float> stereo(2 * static_cast<std::size_t>(frames + engine::kOutputRate));
  music.Render(stereo.data(), static_cast<int>(stereo.size() / 2));
  std::vector<float> mid = MidOf(stereo);
  const double seam = std::abs(mid[frames] - mid[frames - 1]);
  mid.resize(frames);
  EXPECT_LE(seam, LargestStep(mid));
  EXPECT_LT(std::abs(stereo[0]), 0.01f);
  EXPECT_GE(ShareAbove(mid, engine::kOutputRate, 300), 0.4);
  double left = 0, right = 0, difference = 0;
  for (std::size_t i = 0; i < stereo.size(); i += 2)
    left += stereo[i] * stereo[i], right += stereo[i + 1] * stereo[i + 1], difference += std::pow(stereo[i] - stereo[i + 1], 2);
  EXPECT_GT(difference, 0.01 * (left + right)) << "the music is not stereo";

  const double musicLevel = IntegratedLufs(mid, engine::kOutputRate) + Db(kSourceVolume);
  std::vector<double> effects;
  for (const char* name : kEffects) effects.push_back(Loudness(name) + Db(kSourceVolume * kEffectVolume));
  std::sort(effects.begin(), effects.end());
  EXPECT_GE(effects[effects.size() / 2] - musicLevel, 6);
  EXPECT_LE(effects[effects.size() / 2] - musicLevel, 10);
  EXPECT_GT(effects.front(), musicLevel) << "the quietest effect is masked by the music";

  // The loudest a move gets: the drop, then 0.3 s on its clearing sound and praise, over the
  // music's peak.
  double musicPeak = 0;
  for (const float v : stereo) musicPeak = std::max(musicPeak, static_cast<double>(std::abs(v)));
  const char* const praise[] = {"", "", "Good", "Great", "Perfect", "Incredible", ""};
  for (int lines = 1; lines <= 6; ++lines) {
    const std::vector<float> drop = Samples("PutDown"), clear = Samples("Explode" + std::to_string(lines));
    const std::vector<float> cheer = *praise[lines] ? Samples(praise[lines]) : std::vector<float>{};
    const std::size_t offset = engine::kOutputRate * 3 / 10;
    std::vector<double> mix(offset + std::max({clear.size(), cheer.size(), drop.size()}), 0);
    for (std::size_t i = 0; i < drop.size(); ++i) mix[i] += drop[i];
    for (std::size_t i = 0; i < clear.size(); ++i) mix[offset + i] += clear[i];
    for (std::size_t i = 0; i < cheer.size(); ++i) mix[offset + i] += cheer[i];
    double peak = 0;
    for (const double v : mix) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak * kSourceVolume * kEffectVolume + musicPeak * kSourceVolume, 1.0) << lines << " lines";
  }
}

TEST(Sounds, AnUnknownNameIsNoneAndLogged) {
  engine::LogCapture log;
  // Just past the last of the six: the result is a null clip, which callers have to check for.
  EXPECT_FALSE(app::GetSounds().Get("Explode7"));
  EXPECT_TRUE(log.Contains("no clip named Explode7"));
}

}  // namespace
