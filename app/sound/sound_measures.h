#pragma once
// How a rendered sound measures, as a listener judges it: levels, loudness (K-weighted, in LUFS),
// where its energy lies in frequency, the seam of a loop, and a spectrogram picture.
#include <complex>
#include <cstddef>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/gfx/image.h"

namespace app::sound {

// Decibels of an amplitude ratio (floored at -200 dB).
double Db(double ratio);

// Samples of a clip as floats, -1..1.
std::vector<float> ToFloats(const engine::AudioClip& clip);
// The mean of two interleaved channels.
std::vector<float> MidOf(const std::vector<float>& stereo);

struct Measures {
  double seconds = 0;
  double peakDb = 0;           // dBFS
  double rmsDb = 0;            // dBFS over the whole sound
  double loudestLufs = 0;      // K-weighted loudness of the loudest 100 ms
  double dc = 0;               // mean sample value
  double onsetMs = 0;          // until the sound first reaches 20 dB under its peak
  double endDb = 0;            // loudest sample of the last 30 ms, relative to the peak
  double loudestAbove300 = 0;  // share of the loudest 100 ms's energy above 300 Hz
};

Measures Measure(const std::vector<float>& samples, int rate);

// K-weighted loudness of the whole sound, ungated (its typical level).
double IntegratedLufs(const std::vector<float>& samples, int rate);
// K-weighted loudness of the loudest window of the given length.
double LoudestWindowLufs(const std::vector<float>& samples, int rate, double windowSeconds = 0.1);
// Where that window starts (index of its first sample).
std::size_t LoudestWindowStart(const std::vector<float>& samples, int rate, double windowSeconds = 0.1);

// Power spectrum of the whole sound, averaged over Hann windows of `size` samples (a power of
// two) with half overlap: size / 2 + 1 bins of rate / size Hz each.
std::vector<double> PowerSpectrum(const std::vector<float>& samples, std::size_t size);
// Share of the energy above hz (0..1).
double ShareAbove(const std::vector<float>& samples, int rate, double hz);

// The largest step between neighbouring samples, and the step from the last sample to the first.
double LargestStep(const std::vector<float>& samples);

// In-place radix-2 FFT; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& x);

// Time left to right, frequency (0 to the Nyquist limit) bottom to top, -100..0 dB as dark to bright.
engine::Image Spectrogram(const std::vector<float>& samples, int width, int height);

}  // namespace app::sound
