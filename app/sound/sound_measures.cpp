#include "app/sound/sound_measures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app::sound {
namespace {

// One biquad section, direct form I.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The two stages of the standard loudness weighting (a high shelf for the head, a high pass), at
// any sample rate, one sample at a time.
class KWeighting {
 public:
  explicit KWeighting(int rate) {
    const double pi = std::numbers::pi;
    double w = 2 * pi * 1681.9744509555319 / rate, a = std::pow(10, 3.99984385397 / 40);
    double alpha = std::sin(w) / (2 * 0.7071752369554193);
    const double c = std::cos(w), r = 2 * std::sqrt(a) * alpha;
    double a0 = (a + 1) - (a - 1) * c + r;
    shelf_ = {a * ((a + 1) + (a - 1) * c + r) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0, a * ((a + 1) + (a - 1) * c - r) / a0,
              2 * ((a - 1) - (a + 1) * c) / a0, ((a + 1) - (a - 1) * c - r) / a0};
    w = 2 * pi * 38.13547087613982 / rate, alpha = std::sin(w) / (2 * 0.5003270373253953);
    const double c2 = std::cos(w);
    a0 = 1 + alpha;
    highPass_ = {(1 + c2) / 2 / a0, -(1 + c2) / a0, (1 + c2) / 2 / a0, -2 * c2 / a0, (1 - alpha) / a0};
  }
  double Run(double x) { return highPass_.Run(shelf_.Run(x)); }

 private:
  Biquad shelf_{}, highPass_{};
};

std::vector<double> Hann(std::size_t size) {
  std::vector<double> w(size);
  for (std::size_t i = 0; i < size; ++i) w[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / size);
  return w;
}

double Lufs(double meanSquare) { return -0.691 + 10 * std::log10(std::max(meanSquare, 1e-20)); }

// Mean square of the loudest window (K-weighted), and where it starts.
std::pair<double, std::size_t> LoudestWindow(const std::vector<float>& s, int rate, double seconds) {
  const std::size_t n = std::min(s.size(), static_cast<std::size_t>(seconds * rate));
  if (n == 0) return {0, 0};
  KWeighting k(rate);
  std::vector<double> window(n);  // the last n weighted samples, squared
  double sum = 0, best = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double v = k.Run(s[i]);
    double& slot = window[i % n];
    sum += v * v - slot;
    slot = v * v;
    if (i + 1 >= n && (i + 1 == n || sum > best)) best = sum, at = i + 1 - n;
  }
  return {best / n, at};
}

}  // namespace

double Db(double ratio) { return ratio > 1e-10 ? 20 * std::log10(ratio) : -200; }

std::vector<float> ToFloats(const engine::AudioClip& clip) {
  const std::vector<std::int16_t> samples = clip.Samples();
  std::vector<float> out(samples.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = samples[i] / 32768.f;
  return out;
}

std::vector<float> MidOf(const std::vector<float>& stereo) {
  std::vector<float> out(stereo.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  return out;
}

Measures Measure(const std::vector<float>& s, int rate) {
  Measures m;
  if (s.empty()) return m;
  double peak = 0, squares = 0, sum = 0;
  for (const float v : s) peak = std::max(peak, static_cast<double>(std::abs(v))), squares += v * v, sum += v;
  m.seconds = static_cast<double>(s.size()) / rate;
  m.peakDb = Db(peak);
  m.rmsDb = Db(std::sqrt(squares / s.size()));
  m.dc = sum / s.size();
  const auto onset = std::find_if(s.begin(), s.end(), [&](float v) { return std::abs(v) >= peak * 0.1; });
  m.onsetMs = 1000.0 * (onset - s.begin()) / rate;
  const std::size_t tail = std::min(s.size(), static_cast<std::size_t>(rate * 0.03));
  double end = 0;
  for (std::size_t i = s.size() - tail; i < s.size(); ++i) end = std::max(end, static_cast<double>(std::abs(s[i])));
  m.endDb = Db(end / std::max(peak, 1e-10));
  const auto [meanSquare, at] = LoudestWindow(s, rate, 0.1);
  m.loudestLufs = Lufs(meanSquare);
  const std::size_t n = std::min(s.size() - at, static_cast<std::size_t>(rate / 10));
  m.loudestAbove300 = ShareAbove(std::vector<float>(s.begin() + at, s.begin() + at + n), rate, 300);
  return m;
}

double IntegratedLufs(const std::vector<float>& s, int rate) {
  KWeighting k(rate);
  double sum = 0;
  for (const float x : s) {
    const double v = k.Run(x);
    sum += v * v;
  }
  return Lufs(s.empty() ? 0 : sum / s.size());
}

double LoudestWindowLufs(const std::vector<float>& s, int rate, double seconds) {
  return Lufs(LoudestWindow(s, rate, seconds).first);
}

std::size_t LoudestWindowStart(const std::vector<float>& s, int rate, double seconds) {
  return LoudestWindow(s, rate, seconds).second;
}

void Fft(std::vector<std::complex<double>>& x) {
  const std::size_t n = x.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / len);
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
        const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * w;
        x[i + k] = u + v, x[i + k + len / 2] = u - v;
      }
    }
  }
}

std::vector<double> PowerSpectrum(const std::vector<float>& s, std::size_t size) {
  std::vector<double> power(size / 2 + 1, 0.0);
  std::vector<std::complex<double>> frame(size);
  const std::vector<double> hann = Hann(size);
  const std::size_t hop = size / 2;
  // A sound shorter than one window is taken whole, padded with silence.
  for (std::size_t start = 0; start == 0 || start + size <= s.size(); start += hop) {
    for (std::size_t i = 0; i < size; ++i) frame[i] = start + i < s.size() ? s[start + i] * hann[i] : 0.0;
    Fft(frame);
    for (std::size_t b = 0; b < power.size(); ++b) power[b] += std::norm(frame[b]);
  }
  return power;
}

double ShareAbove(const std::vector<float>& s, int rate, double hz) {
  // A short sound is taken whole, every sample weighing the same; a long one in overlapping Hann
  // windows, whose weights add up to the same.
  std::size_t size = 1024;
  while (size < s.size() && size < 16384) size <<= 1;
  std::vector<double> power;
  if (s.size() <= size) {
    std::vector<std::complex<double>> whole(s.begin(), s.end());
    whole.resize(size);
    Fft(whole);
    for (std::size_t b = 0; b <= size / 2; ++b) power.push_back(std::norm(whole[b]));
  } else {
    size = 16384;
    power = PowerSpectrum(s, size);
  }
  double above = 0, total = 0;
  for (std::size_t b = 1; b < power.size(); ++b) {  // the DC bin counts for neither
    total += power[b];
    if (static_cast<double>(b) * rate / size >= hz) above += power[b];
  }
  return total > 0 ? above / total : 0;
}

double LargestStep(const std::vector<float>& s) {
  double step = 0;
  for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, static_cast<double>(std::abs(s[i] - s[i - 1])));
  return step;
}

engine::Image Spectrogram(const std::vector<float>& s, int width, int height) {
  constexpr std::size_t kSize = 2048;
  engine::Image image(width, height);
  std::vector<std::complex<double>> frame(kSize);
  const std::vector<double> hann = Hann(kSize);
  for (int x = 0; x < width; ++x) {
    const std::size_t start = s.size() * x / width;
    for (std::size_t i = 0; i < kSize; ++i) frame[i] = start + i < s.size() ? s[start + i] * hann[i] : 0.0;
    Fft(frame);
    for (int y = 0; y < height; ++y) {
      const std::size_t bin = (kSize / 2) * (height - 1 - y) / height;
      const double db = 10 * std::log10(std::max(std::norm(frame[bin]) / (kSize * kSize / 16.0), 1e-12));
      const double v = std::clamp((db + 100) / 100, 0.0, 1.0);
      std::uint8_t* p = image.At(x, y);
      p[0] = static_cast<std::uint8_t>(255 * std::pow(v, 0.8)), p[1] = static_cast<std::uint8_t>(255 * v * v);
      p[2] = static_cast<std::uint8_t>(255 * std::clamp(1.5 * v * (1 - v) + 0.2 * v * v * v, 0.0, 1.0)), p[3] = 255;
    }
  }
  return image;
}

}  // namespace app::sound
