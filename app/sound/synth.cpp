#include "app/sound/synth.h"

#include <algorithm>
#include <memory>

#include "app/sound/sound_measures.h"

namespace app::sound {
namespace {

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

engine::AudioClipPtr Quantise(const std::string& name, int rate, const std::vector<float>& s, float gain) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  std::vector<std::int16_t> samples(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float v = std::clamp(s[i] * gain, -1.f, 1.f) * 32767;
    samples[i] = static_cast<std::int16_t>(v < 0 ? v - 0.5f : v + 0.5f);
  }
  // Kept compact (under half the bytes): the mixer expands a clip while it plays.
  clip->packed = engine::PackedSamples(samples);
  return clip;
}

}  // namespace

Wavetable::Wavetable(std::span<const float> harmonics) {
  for (int i = 0; i <= kSize; ++i) {
    float v = 0;
    int h = 1;
    for (const float amplitude : harmonics) v += amplitude * std::sin(kTwoPi * h++ * i / kSize);
    table_[i] = v;
  }
}

void LowPass(Buffer& b, float cutoffHz) {
  const float a = 1 - std::exp(-kTwoPi * cutoffHz / b.sampleRate);
  float z = 0;
  for (float& v : b.samples) v = z += a * (v - z);
}

engine::AudioClipPtr ToClip(const std::string& name, Buffer b, float loudness) {
  std::vector<float>& s = b.samples;
  const float p = Peak(s);
  if (p <= 0) return Quantise(name, b.sampleRate, s, 0);
  const float gain =
      std::min(kMaxPeak / p, static_cast<float>(std::pow(10, (loudness - LoudestWindowLufs(s, b.sampleRate)) / 20)));
  const std::size_t in = std::min(s.size(), static_cast<std::size_t>(b.sampleRate / 1000));
  for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
  const float quiet = p * 0.0003f;  // -70 dB
  std::size_t end = s.size();
  while (end > 0 && std::abs(s[end - 1]) < quiet) --end;
  const std::size_t fade = static_cast<std::size_t>(b.sampleRate / 50);
  s.resize(std::min(s.size(), end + fade));
  const std::size_t out = std::min(s.size(), fade);
  for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / out);
  return Quantise(name, b.sampleRate, s, gain);
}

}  // namespace app::sound
