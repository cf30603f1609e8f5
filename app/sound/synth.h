#pragma once
// Building blocks of the generated sounds: float buffers, a sine table, envelopes, noise,
// filters, and the step that turns a buffer into a clean 16-bit clip.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace app::sound {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2 * kPi;

// Mono samples at a rate, -1..1 nominal.
struct Buffer {
  int sampleRate;
  std::vector<float> samples;

  Buffer(int rate, float seconds) : sampleRate(rate), samples(static_cast<std::size_t>(seconds * rate), 0.f) {}
};

// Adds fn(t) (t in seconds from the note's start) over [start, start + seconds). fn is called
// once per sample in order, so it may keep state.
template <class Fn>
void AddVoice(Buffer& out, float start, float seconds, Fn&& fn) {
  const long n = static_cast<long>(out.samples.size());
  const long first = std::lround(start * out.sampleRate), count = std::lround(seconds * out.sampleRate);
  const float dt = 1.f / out.sampleRate;
  for (long i = std::max(0L, -first); i < count && first + i < n; ++i)
    out.samples[static_cast<std::size_t>(first + i)] += fn(i * dt);
}

// One cycle of a waveform, from harmonics (amplitudes of harmonic 1, 2, ...), read by phase in
// cycles with linear interpolation. Trivially destructible, so a static one outlives
// every thread that reads it.
class Wavetable {
 public:
  static constexpr int kSize = 2048;
  explicit Wavetable(std::span<const float> harmonics);
  // Any phase.
  float operator()(float phase) const { return Read((phase - std::floor(phase)) * kSize); }
  // Phase already within [0, 1).
  float Cycle(float phase) const { return Read(phase * kSize); }

 private:
  float Read(float f) const {
    const int i = static_cast<int>(f);
    return table_[i] + (table_[i + 1] - table_[i]) * (f - i);
  }
  std::array<float, kSize + 1> table_;
};

inline const Wavetable& SineTable() {
  static const Wavetable table(std::array<float, 1>{1});
  return table;
}
// sin(2 pi phase); phase in cycles, any value.
inline float SineCycles(float phase) { return SineTable()(phase); }

// 0.5 - 0.5 cos(pi x): a click-free rise from 0 to 1 as x goes from 0 to 1.
inline float Rise(float x) { return 0.5f - 0.5f * SineCycles(0.25f + 0.5f * x); }

// Rise over attack, hold to length, then fall over release (click free).
inline float Swell(float t, float attack, float length, float release) {
  if (t >= attack && t < length) return 1;  // the hold, where most samples are: first
  if (t < 0 || t > length + release) return 0;
  if (t < attack) return Rise(t / attack);
  return 1 - Rise((t - length) / release);
}

// A smooth rise over attack seconds, then an exponential fall with time constant tau, one
// sample at a time.
class Decay {
 public:
  Decay(int sampleRate, float attack, float tau)
      : attack_(static_cast<int>(attack * sampleRate)), k_(std::exp(-1.f / (tau * sampleRate))) {}
  float Next() {
    if (i_ < attack_) return Rise(static_cast<float>(i_++) / attack_);
    const float v = value_;
    value_ *= k_;
    return v;
  }

 private:
  int attack_, i_ = 0;
  float k_, value_ = 1;
};

// A sine at a steady or gliding frequency; phase kept in one cycle.
class Osc {
 public:
  Osc(int sampleRate, float hz, float phase = 0) : rate_(static_cast<float>(sampleRate)), inc_(hz / rate_), phase_(phase) {}
  void SetHz(float hz) { inc_ = hz / rate_; }
  // The next sample of a sine, or of another waveform.
  float Next() { return Next(SineTable()); }
  float Next(const Wavetable& wave) {
    const float v = wave.Cycle(phase_);
    phase_ += inc_;
    if (phase_ >= 1) phase_ -= 1;
    return v;
  }
  float Phase() const { return phase_; }

 private:
  float rate_, inc_, phase_;
};

inline float NoteHz(int midi) { return 440.f * std::pow(2.f, (midi - 69) / 12.f); }

// A sine whose frequency glides exponentially from f0 to f1 over the given seconds, then holds.
class Glide {
 public:
  Glide(int sampleRate, float f0, float f1, float seconds)
      : osc_(sampleRate, f0), hz_(f0), end_(f1), k_(std::pow(f1 / f0, 1.f / std::max(1.f, seconds * sampleRate))) {}
  float Next() {
    const float v = osc_.Next();
    if ((k_ > 1 && hz_ < end_) || (k_ < 1 && hz_ > end_)) hz_ *= k_, osc_.SetHz(hz_);
    return v;
  }
  float Phase() const { return osc_.Phase(); }

 private:
  Osc osc_;
  float hz_, end_, k_;
};

// White noise, -1..1, seeded.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.f - 1.f;
  }

 private:
  std::uint32_t state_;
};

// A state-variable filter, read as a band pass.
class Filter {
 public:
  Filter(int sampleRate, float cutoffHz, float q) : rate_(sampleRate) { Set(cutoffHz, q); }
  void Set(float cutoffHz, float q) {
    f_ = 2 * std::sin(kPi * std::min(cutoffHz, rate_ * 0.2f) / rate_);
    damp_ = 1 / q;
  }
  void Run(float x) {
    low_ += f_ * band_;
    high_ = x - low_ - damp_ * band_;
    band_ += f_ * high_;
  }
  float Band() const { return band_; }

 private:
  int rate_;
  float f_ = 0, damp_ = 1, low_ = 0, band_ = 0, high_ = 0;
};

// A plain low-pass of one pole over the whole buffer.
void LowPass(Buffer& b, float cutoffHz);

// The loudest a clip may peak (-1 dBFS).
inline constexpr float kMaxPeak = 0.89f;

// Scales the sound so that its loudest 100 ms reach the given loudness (K-weighted, LUFS), or its
// peak kMaxPeak if that comes first; fades in its first millisecond, ends it where its tail has
// died away 70 dB under its peak (with a 20 ms fade) and rounds it to 16-bit samples. The buffer
// should be long enough for the tail to die away.
engine::AudioClipPtr ToClip(const std::string& name, Buffer b, float loudness);

}  // namespace app::sound
