#include "tools/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace tools {
namespace {

void Put(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate, int channels) {
  std::ofstream out(path, std::ios::binary);
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4), Put(out, 36 + data, 4), out.write("WAVEfmt ", 8);
  Put(out, 16, 4), Put(out, 1, 2), Put(out, channels, 2), Put(out, rate, 4), Put(out, rate * channels * 2, 4);
  Put(out, channels * 2, 2), Put(out, 16, 2);
  out.write("data", 4), Put(out, data, 4);
  for (const float v : samples)
    Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767))), 2);
  return static_cast<bool>(out);
}

}  // namespace tools
