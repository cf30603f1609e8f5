#include "app/sound/effect_sounds.h"

#include <string>

#include "app/sound/instruments.h"
#include "app/sound/reverb.h"
#include "engine/audio/audio_clip.h"

namespace app::sound {
namespace {

constexpr int R = engine::kOutputRate;
// Room after the last note for the reverb to die away in (the clip is cut where it has).
constexpr float kTail = 1.6f;

// A band of noise whose centre glides from f0 to f1 over the sound, shaped by a decay.
void NoiseBand(Buffer& b, float start, float seconds, float f0, float f1, float q, float gain, Decay env, std::uint32_t seed) {
  Noise noise(seed);
  Filter filter(R, f0, q);
  const float step = std::pow(f1 / f0, 32.f / (seconds * R));
  float hz = f0;
  int i = 0;
  AddVoice(b, start, seconds, [&](float) {
    if (++i % 32 == 0) filter.Set(hz *= step, q);  // the cutoff moves every 32 samples: inaudible, cheap
    filter.Run(noise.Next());
    return filter.Band() * env.Next() * gain;
  });
}

// Noise above about 3 kHz: the crackle of breaking glass, brighter than a band can reach.
void Crackle(Buffer& b, float start, float gain, Decay env, std::uint32_t seed) {
  Noise noise(seed);
  const float a = 1 - std::exp(-kTwoPi * 3000.f / R);
  float low = 0;
  AddVoice(b, start, 0.3f, [&](float) {
    const float x = noise.Next();
    low += a * (x - low);
    return (x - low) * env.Next() * gain;
  });
}

// A falling sine: the body of a knock or a thump.
void Thump(Buffer& b, float start, float f0, float f1, float glide, float tau, float gain) {
  Glide tone(R, f0, f1, glide);
  Decay env(R, 0.002f, tau);
  AddVoice(b, start, tau * 9, [&](float) { return tone.Next() * env.Next() * gain; });
}

// A thump a phone speaker plays: a falling tone with its octave and twelfth above it.
void Knock(Buffer& b, float start, float f0, float f1, float glide, float tau, float gain) {
  Thump(b, start, f0, f1, glide, tau, gain);
  Thump(b, start, 2 * f0, 2 * f1, glide, tau * 0.8f, gain * 0.8f);
  Thump(b, start, 3 * f0, 3 * f1, glide, tau * 0.6f, gain * 0.45f);
}

engine::AudioClipPtr ClickButton() {
  Buffer b(R, 0.3f);
  Thump(b, 0, 1700, 1100, 0.03f, 0.016f, 1);
  NoiseBand(b, 0, 0.03f, 5000, 3500, 1.5f, 0.5f, Decay(R, 0.0005f, 0.004f), 7);
  return ToClip("ClickButton", std::move(b), -17);
}

engine::AudioClipPtr PutUp() {
  Buffer b(R, 0.6f);
  Glide tone(R, 480, 900, 0.07f);
  Decay env(R, 0.004f, 0.04f);
  AddVoice(b, 0, 0.6f, [&](float) { return (tone.Next() + 0.2f * SineCycles(2 * tone.Phase())) * env.Next(); });
  NoiseBand(b, 0, 0.03f, 3000, 6000, 2, 0.25f, Decay(R, 0.001f, 0.006f), 11);
  return ToClip("PutUp", std::move(b), -18);
}

engine::AudioClipPtr PutDown() {
  Buffer b(R, 0.3f + kTail);
  Knock(b, 0, 240, 130, 0.05f, 0.04f, 0.6f);
  NoiseBand(b, 0, 0.06f, 2200, 1400, 3, 1.2f, Decay(R, 0.0008f, 0.012f), 3);
  Thump(b, 0, 430, 430, 0, 0.035f, 0.35f);
  Thump(b, 0, 1170, 1170, 0, 0.018f, 0.18f);
  AddReverb(b, {false, 0.3f, 0.5f, 0.12f});
  return ToClip("PutDown", std::move(b), -15);
}

// Two soft, falling tones: "no".
engine::AudioClipPtr PutFaild() {
  Buffer b(R, 0.45f + kTail);
  auto tone = [&](float start, float f0, float f1, float length) {
    Glide g(R, f0, f1, length);
    Decay env(R, 0.006f, 0.09f);
    AddVoice(b, start, length + 0.1f, [&](float t) {
      const float p = g.Phase();
      const float v = g.Next() + 0.33f * SineCycles(3 * p) + 0.12f * SineCycles(5 * p);
      return v * env.Next() * Swell(t, 0.001f, length, 0.08f);
    });
  };
  tone(0, 330, 310, 0.11f);
  tone(0.12f, 262, 220, 0.2f);
  LowPass(b, 2500);
  AddReverb(b, {false, 0.3f, 0.5f, 0.1f});
  return ToClip("PutFaild", std::move(b), -18);
}

// Lines shattering: a short bright burst of noise falling in pitch, a knock, and chimes climbing a
// pentatonic scale that ring clear of the noise; each size adds a chime, a longer tail, more
// weight and more loudness (1.4 LU a line).
engine::AudioClipPtr Explode(int size) {
  const float length = 0.45f + 0.17f * size;
  Buffer b(R, length + kTail);
  const float tau = 0.035f + 0.012f * size;
  NoiseBand(b, 0, 0.25f + 0.04f * size, 7000, 1500, 1.4f, 0.7f, Decay(R, 0.002f, tau), 100 + size);
  Knock(b, 0, 300, 150, 0.12f, 0.05f + 0.02f * size, 0.2f + 0.04f * size);
  Crackle(b, 0, 0.18f, Decay(R, 0.001f, 0.012f + 0.004f * size), 300 + size);
  static constexpr int kPentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16, 19};
  for (int i = 0; i <= size; ++i)
    Play(b, Instrument::kBell,
         {0.02f + 0.045f * i, NoteHz(79 + kPentatonic[i % 9] + (size > 3 ? 5 : 0)), 0.05f, 0.2f + 0.03f * size});
  if (size >= 4) NoiseBand(b, 0, length * 0.7f, 600, 3000, 0.8f, 0.25f, Decay(R, 0.08f, 0.12f), 200 + size);
  AddReverb(b, {false, 0.45f + 0.05f * size, 0.45f, 0.14f + 0.025f * size});
  return ToClip("Explode" + std::to_string(size), std::move(b), -19 + 1.4f * (size - 1));
}

// Praise: a rising arpeggio ending on a chord; the better the move, the longer, brighter and louder.
engine::AudioClipPtr Praise(const std::string& name, const std::vector<int>& run, float step, const std::vector<int>& chord,
                            float length, float loudness) {
  Buffer b(R, length + kTail);
  float t = 0;
  for (const int note : run) {
    Play(b, Instrument::kBell, {t, NoteHz(note), 0.05f, 0.5f});
    Play(b, Instrument::kElectricPiano, {t, NoteHz(note), step, 0.25f});
    t += step;
  }
  for (const int note : chord) {
    Play(b, Instrument::kElectricPiano, {t, NoteHz(note), length * 0.35f, 0.32f});
    Play(b, Instrument::kBell, {t, NoteHz(note + 12), 0.2f, 0.18f});
  }
  if (run.size() >= 6)  // a shimmer above the chord
    for (int i = 0; i < 8; ++i) Play(b, Instrument::kBell, {t + 0.04f * i, NoteHz(91 + (i * 5) % 12), 0.02f, 0.1f});
  if (run.size() >= 8) Knock(b, t, 180, 90, 0.2f, 0.15f, 0.3f);  // and weight below it
  AddReverb(b, {false, 0.65f, 0.4f, 0.25f});
  return ToClip(name, std::move(b), loudness);
}

// A calm, falling phrase onto a soft minor chord that rings out.
engine::AudioClipPtr GameOver() {
  Buffer b(R, 2.6f + kTail);
  const int phrase[] = {76, 72, 69, 67};
  for (int i = 0; i < 4; ++i) Play(b, Instrument::kElectricPiano, {0.28f * i, NoteHz(phrase[i]), 0.3f, 0.9f});
  for (const int note : {57, 60, 64}) {
    Play(b, Instrument::kElectricPiano, {1.15f, NoteHz(note), 0.9f, 0.25f});
    Play(b, Instrument::kPad, {1.15f, NoteHz(note), 0.6f, 0.2f});
  }
  Play(b, Instrument::kBass, {1.15f, NoteHz(45), 0.9f, 0.2f});
  AddReverb(b, {false, 0.7f, 0.45f, 0.3f});
  return ToClip("GameOver", std::move(b), -16);
}

}  // namespace

std::vector<engine::AudioClipPtr> BuildEffectSounds() {
  std::vector<engine::AudioClipPtr> out = {ClickButton(), PutUp(), PutDown(), PutFaild(), GameOver()};
  for (int size = 1; size <= 6; ++size) out.push_back(Explode(size));
  out.push_back(Praise("Good", {72, 76, 79}, 0.085f, {72, 76, 79}, 1.0f, -17));
  out.push_back(Praise("Great", {72, 76, 79, 84}, 0.075f, {76, 79, 84}, 1.2f, -15.5f));
  out.push_back(Praise("Perfect", {67, 72, 76, 79, 84, 88}, 0.065f, {72, 76, 79, 84}, 1.5f, -14));
  out.push_back(Praise("Incredible", {72, 74, 76, 79, 81, 84, 86, 88, 91}, 0.05f, {72, 79, 84, 88, 91}, 1.9f, -12.5f));
  return out;
}

}  // namespace app::sound
