#include "app/sound/instruments.h"

#include <array>
#include <numbers>

namespace app::sound {
namespace {

// The highest frequency a voice makes: a margin under the Nyquist limit.
float Limit(int rate) { return 0.45f * rate; }

// Tables of a waveform given by its harmonics, one per count of harmonics kept, so that a note
// reads the fullest table whose top harmonic stays under the limit. Each instrument's are made once
// and never freed: the sound worker may still play them while the process exits.
template <int N>
class HarmonicTables {
 public:
  explicit HarmonicTables(const std::array<float, N>& harmonics) {
    for (int count = 1; count <= N; ++count) {
      std::array<float, N> kept{};
      std::copy_n(harmonics.begin(), count, kept.begin());
      tables_[count - 1] = std::make_unique<Wavetable>(kept);
    }
  }
  const Wavetable& For(float hz, int rate) const {
    const int count = std::clamp(static_cast<int>(Limit(rate) / hz), 1, N);
    return *tables_[count - 1];
  }

 private:
  std::array<std::unique_ptr<Wavetable>, N> tables_;
};

// J_n(x) by its power series (x stays small here).
double BesselJ(int n, double x) {
  double term = 1, sum = 0;
  for (int k = 1; k <= n; ++k) term *= x / 2 / k;
  for (int k = 0; k < 30; ++k) {
    sum += term;
    term *= -(x / 2) * (x / 2) / ((k + 1.0) * (k + 1.0 + n));
  }
  return sum;
}

// The harmonics of sin(x + index sin x): the piano's tone at a fixed brightness.
template <int N>
std::array<float, N> FmHarmonics(double index) {
  std::array<float, N> out{};
  for (int m = 1; m <= N; ++m) {
    const double low = BesselJ(m - 1, index), high = BesselJ(m + 1, index);
    out[m - 1] = static_cast<float>(low - ((m + 1) % 2 == 0 ? high : -high));
  }
  return out;
}

// A voice made sample by sample: fn(t) is the sample at t seconds from the start.
template <class Fn>
Voice Sampled(int rate, long frames, Fn fn) {
  return {frames, [fn = std::move(fn), dt = 1.f / rate, done = 0L](float* out, int count) mutable {
            for (int i = 0; i < count; ++i) out[i] += fn((done + i) * dt);
            done += count;
          }};
}

struct Partial {
  float ratio, gain, tau;
};
// A chime struck at 440 Hz; other notes ring shorter the higher they are.
constexpr Partial kBellPartials[] = {
    {1, 1, 0.36f}, {2.01f, 0.45f, 0.2f}, {3.02f, 0.22f, 0.12f}, {4.23f, 0.12f, 0.07f}, {5.41f, 0.07f, 0.045f}};

// A partial that rings down on its own: a phasor turning and shrinking a little every sample
// (one complex multiply), for as long as it is audible.
struct Ringing {
  double re, im, turnRe, turnIm;
  float gain;
  long left;
  float Next() {
    const double v = im;
    const double re2 = re * turnRe - im * turnIm;
    im = re * turnIm + im * turnRe, re = re2;
    return gain * static_cast<float>(v);
  }
};

Voice Bell(int rate, const Note& n) {
  const float scale = 440 / n.hz;  // time runs this much slower than at 440 Hz
  std::vector<Ringing> partials;
  for (const Partial& p : kBellPartials)
    if (n.hz * p.ratio < Limit(rate)) {
      const double shrink = std::exp(-1.0 / (p.tau * scale * rate)), angle = 2 * std::numbers::pi * n.hz * p.ratio / rate;
      partials.push_back(
          {1, 0, shrink * std::cos(angle), shrink * std::sin(angle), p.gain, std::lround(p.tau * scale * 9 * rate)});
    }
  const float length = 1.5f * scale, release = 0.1f * scale, attack = 0.002f * scale;
  return Sampled(rate, std::lround((length + release) * rate), [=](float t) mutable {
    float v = 0;
    for (Ringing& r : partials)
      if (r.left > 0) --r.left, v += r.Next();
    const float rise = t < attack ? Rise(t / attack) : 1.f;
    return v * rise * Swell(t, 0, length, release) * n.gain * 0.6f;
  });
}

Voice ElectricPiano(int rate, const Note& n) {
  // The struck tone fades from bright to mellow: a cross-fade of two fixed spectra.
  static const HarmonicTables<10>&kBright = *new HarmonicTables<10>(FmHarmonics<10>(1.75)),
               &kMellow = *new HarmonicTables<10>(FmHarmonics<10>(0.15));
  const float tau = 0.35f + 0.4f * n.seconds, release = 0.25f;
  const float inc = n.hz / rate;
  const bool ping = 4 * n.hz < Limit(rate);
  float phase = 0;
  Osc tine(rate, n.hz * 4);
  Decay brightness(rate, 0, 0.3f), tineDecay(rate, 0, 0.05f), body(rate, 0.004f, tau);
  return Sampled(rate, std::lround((n.seconds + release) * rate),
                 [=, &bright = kBright.For(n.hz, rate), &mellow = kMellow.For(n.hz, rate)](float t) mutable {
                   const float b = bright.Cycle(phase), m = mellow.Cycle(phase);
                   if ((phase += inc) >= 1) phase -= 1;
                   const float tone = m + (b - m) * brightness.Next();
                   const float bell = ping && t < 0.4f ? 0.12f * tine.Next() * tineDecay.Next() : 0.f;
                   return (tone + bell) * body.Next() * Swell(t, 0.001f, n.seconds, release) * n.gain * 0.7f;
                 });
}

Voice Pad(int rate, const Note& n) {
  static const HarmonicTables<4>& kWave = *new HarmonicTables<4>({1, 0.3f, 0.12f, 0.05f});
  const float attack = std::min(0.6f, n.seconds * 0.4f), release = 1.2f;
  Osc low(rate, n.hz * 0.9965f, 0.1f), high(rate, n.hz * 1.0035f, 0.6f), breathe(rate, 0.25f);
  return Sampled(rate, std::lround((n.seconds + release) * rate), [=, &wave = kWave.For(n.hz * 1.0035f, rate)](float t) mutable {
    const float v = low.Next(wave) + high.Next(wave);
    return v * (1 + 0.08f * breathe.Next()) * Swell(t, attack, n.seconds, release) * n.gain * 0.3f;
  });
}

Voice Bass(int rate, const Note& n) {
  static const HarmonicTables<3>& kWave = *new HarmonicTables<3>({1, 0.5f, 0.3f});
  Osc tone(rate, n.hz);
  Decay body(rate, 0.015f, 0.9f);
  return Sampled(rate, std::lround((n.seconds + 0.3f) * rate), [=, &wave = kWave.For(n.hz, rate)](float t) mutable {
    return tone.Next(wave) * body.Next() * Swell(t, 0.001f, n.seconds, 0.3f) * n.gain;
  });
}

Voice Pluck(int rate, const Note& n) {
  static const HarmonicTables<3>& kBright = *new HarmonicTables<3>({1, 0.35f, 0.1f});
  Osc bright(rate, n.hz), pure(rate, n.hz);
  Decay body(rate, 0.003f, 0.22f), edge(rate, 0, 0.07f);
  return Sampled(rate, std::lround((n.seconds + 0.4f) * rate), [=, &wave = kBright.For(n.hz, rate)](float t) mutable {
    const float e = edge.Next();
    const float v = bright.Next(wave) * e + pure.Next() * (1 - e);
    return v * body.Next() * Swell(t, 0.001f, n.seconds, 0.4f) * n.gain * 0.6f;
  });
}

}  // namespace

Voice MakeVoice(Instrument instrument, int rate, const Note& note) {
  switch (instrument) {
    case Instrument::kBell: return Bell(rate, note);
    case Instrument::kElectricPiano: return ElectricPiano(rate, note);
    case Instrument::kPad: return Pad(rate, note);
    case Instrument::kBass: return Bass(rate, note);
    case Instrument::kPluck: return Pluck(rate, note);
  }
  return {};
}

void Play(Buffer& out, Instrument instrument, const Note& note) {
  Voice v = MakeVoice(instrument, out.sampleRate, note);
  const long first = std::lround(note.start * out.sampleRate), n = static_cast<long>(out.samples.size());
  if (first < 0 || first >= n) return;
  v.add(out.samples.data() + first, static_cast<int>(std::min(v.frames, n - first)));
}

}  // namespace app::sound
