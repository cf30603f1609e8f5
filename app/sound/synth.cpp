/*
 * Finishes float buffers as 16-bit clips: the peak is measured, one gain brings it to the
 * requested level and the samples are rounded. One-shot sounds are faded at both ends first, while
 * loops go straight to the measuring. The table fill and the low-pass work earlier, while a sound
 * is still being shaped.
 */
#include "app/sound/synth.h"

#include <algorithm>
#include <memory>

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
  clip->samples.resize(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float v = std::clamp(s[i] * gain, -1.f, 1.f) * 32767;
    // The cast truncates toward zero, so half a step outward first makes it round to nearest: 0.5
    // becomes 16383.5, then 16384.
    clip->samples[i] = static_cast<std::int16_t>(v < 0 ? v - 0.5f : v + 0.5f);
  }
  return clip;
}

}  // namespace

Wavetable::Wavetable(std::initializer_list<float> harmonics) {
  // Runs one past the cycle, so interpolation after the last point has a right-hand neighbour.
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

engine::AudioClipPtr ToClip(const std::string& name, Buffer b, float peak) {
  const std::size_t n = b.samples.size();
  const std::size_t in = std::min(n, static_cast<std::size_t>(b.sampleRate / 1000));
  const std::size_t out = std::min(n, static_cast<std::size_t>(b.sampleRate / 50));
  // Fading precedes the peak measurement, so a peak lost to a fade cannot leave the clip too
  // quiet.
  for (std::size_t i = 0; i < in; ++i) b.samples[i] *= static_cast<float>(i) / in;
  for (std::size_t i = 0; i < out; ++i) {
    const float k = static_cast<float>(i) / out;  // 0 at the last sample
    b.samples[n - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * k);
  }
  const float p = Peak(b.samples);
  return Quantise(name, b.sampleRate, b.samples, p > 0 ? peak / p : 0);
}

engine::AudioClipPtr ToLoopClip(const std::string& name, const Buffer& b, float peak) {
  const float p = Peak(b.samples);
  return Quantise(name, b.sampleRate, b.samples, p > 0 ? peak / p : 0);
}

}  // namespace app::sound
