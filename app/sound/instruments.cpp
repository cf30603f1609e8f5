/*
 * Synthesises single notes and adds them to a sample buffer. Most voices set up oscillators and
 * decays at the buffer's rate and give AddVoice a function that returns the next sample; these
 * generators advance on each call, so each must be run once per sample. Bell instead reads a
 * shared recording, made on first use, at a speed that sets the pitch.
 */
#include "app/sound/instruments.h"

#include <array>

namespace app::sound {

namespace {

constexpr int kBellRate = 44100;
constexpr float kBellHz = 440;

// One struck chime at 440 Hz, made once; notes play it faster or slower (higher notes ring
// shorter, as real ones do). Never freed: the worker may still play it while the process exits.
const std::vector<float>& BellRecording() {
  static const std::vector<float>* recording = [] {
    struct Partial {
      float ratio, gain, tau;
    };
    static constexpr Partial kPartials[] = {{1, 1, 0.36f}, {2.01f, 0.45f, 0.2f}, {3.02f, 0.22f, 0.12f}, {4.23f, 0.12f, 0.07f}, {5.41f, 0.07f, 0.045f}};
    Buffer b(kBellRate, 1.6f);
    for (const Partial& p : kPartials) {
      Osc osc(kBellRate, kBellHz * p.ratio);
      Decay decay(kBellRate, 0.002f, p.tau);
      // A partial is rendered for nine decay times, capped at the buffer's length: 0.045 gives
      // 0.405 seconds, while 0.36 would give 3.24 and is cut to 1.6. The swell fades the long ones
      // out before that end.
      AddVoice(b, 0, std::min(1.6f, p.tau * 9), [&](float t) { return p.gain * osc.Next() * decay.Next() * Swell(t, 0, 1.5f, 0.1f); });
    }
    return new std::vector<float>(std::move(b.samples));
  }();
  return *recording;
}

}  // namespace

void Bell(Buffer& out, Note n, bool wrap) {
  const std::vector<float>& rec = BellRecording();
  // Recorded samples to advance per output sample: an 880 Hz note in a 22050 Hz buffer moves 2 * 2
  // = 4 at a time, so it lasts about 0.8 seconds instead of 1.6.
  const float step = n.hz / kBellHz * kBellRate / out.sampleRate;
  // One sample is held back from the length because the interpolation reads rec[i + 1].
  const float seconds = (rec.size() - 1) / step / out.sampleRate;
  float at = 0;
  AddVoice(out, n.start, seconds, [&](float) {
    const std::size_t i = static_cast<std::size_t>(at);
    const float v = rec[i] + (rec[i + 1] - rec[i]) * (at - i);
    at += step;
    return v * n.gain * 0.6f;
  }, wrap);
}

// One cycle of sin(x + index sin x): the piano's tone at a fixed brightness.
Wavetable FmCycle(float index) {
  return Wavetable([index](float x) { return std::sin(x + index * std::sin(x)); });
}

void ElectricPiano(Buffer& out, Note n, bool wrap) {
  // The struck tone fades from bright to mellow: a cross-fade of two fixed spectra.
  static const Wavetable kBright = FmCycle(1.75f), kMellow = FmCycle(0.15f);
  const float tau = 0.35f + 0.4f * n.seconds, release = 0.25f;
  const int rate = out.sampleRate;
  const float inc = n.hz / rate;
  float phase = 0;
  Osc tine(rate, n.hz * 4);
  Decay brightness(rate, 0, 0.3f), tineDecay(rate, 0, 0.05f), body(rate, 0.004f, tau);
  // The generators are copied into the lambda and advance there, hence mutable; the static
  // wavetables are taken by reference to spare a copy.
  AddVoice(out, n.start, n.seconds + release, [=, &bright = kBright, &mellow = kMellow](float t) mutable {
    const float b = bright.Cycle(phase), m = mellow.Cycle(phase);
    // Subtracting 1 instead of resetting to 0 keeps the fraction, so the pitch does not drift.
    // Both tables share this phase and stay aligned through the cross-fade.
    if ((phase += inc) >= 1) phase -= 1;
    const float tone = m + (b - m) * brightness.Next();
    // After 0.4 seconds the ping has faded for eight of its decay times, so dropping it saves work
    // without an audible step.
    const float ping = t < 0.4f ? 0.12f * tine.Next() * tineDecay.Next() : 0.f;
    return (tone + ping) * body.Next() * Swell(t, 0.001f, n.seconds, release) * n.gain * 0.7f;
  }, wrap);
}

void Pad(Buffer& out, Note n, bool wrap) {
  static const Wavetable kWave{1, 0.3f, 0.12f, 0.05f};
  // Short notes swell faster: one second gives a 0.4 second attack, and from 1.5 seconds up it
  // stays at 0.6.
  const float attack = std::min(0.6f, n.seconds * 0.4f), release = 1.2f;
  // The pair sits 0.35 percent either side of the note, about 3 Hz apart at 440 Hz, which makes a
  // slow beating.
  Osc low(out.sampleRate, n.hz * 0.9965f, 0.1f), high(out.sampleRate, n.hz * 1.0035f, 0.6f), breathe(out.sampleRate, 0.25f);
  AddVoice(out, n.start, n.seconds + release, [=, &wave = kWave](float t) mutable {
    const float v = low.Next(wave) + high.Next(wave);
    return v * (1 + 0.08f * breathe.Next()) * Swell(t, attack, n.seconds, release) * n.gain * 0.3f;
  }, wrap);
}

void Bass(Buffer& out, Note n, bool wrap) {
  Osc fundamental(out.sampleRate, n.hz), second(out.sampleRate, 2 * n.hz);
  Decay body(out.sampleRate, 0.015f, 0.9f), growl(out.sampleRate, 0, 0.2f);
  AddVoice(out, n.start, n.seconds + 0.3f, [=](float t) mutable {
    const float v = fundamental.Next() + 0.25f * second.Next() * growl.Next();
    return v * body.Next() * Swell(t, 0.001f, n.seconds, 0.3f) * n.gain;
  }, wrap);
}

void Pluck(Buffer& out, Note n, bool wrap) {
  static const Wavetable kBright{1, 0.35f, 0.1f};
  Osc bright(out.sampleRate, n.hz), pure(out.sampleRate, n.hz);
  Decay body(out.sampleRate, 0.003f, 0.22f), edge(out.sampleRate, 0, 0.07f);
  AddVoice(out, n.start, n.seconds + 0.4f, [=, &wave = kBright](float t) mutable {
    const float e = edge.Next();
    // The two weights sum to 1, so as the edge fades the tone turns from the three-harmonic wave
    // to a plain sine while body shapes the loudness.
    const float v = bright.Next(wave) * e + pure.Next() * (1 - e);
    return v * body.Next() * Swell(t, 0.001f, n.seconds, 0.4f) * n.gain * 0.6f;
  }, wrap);
}

}  // namespace app::sound
