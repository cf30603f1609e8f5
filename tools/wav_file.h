#pragma once
// A WAV file of 16-bit PCM.
#include <string>
#include <vector>

namespace tools {

// samples interleaved, -1..1; false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate, int channels);

}  // namespace tools
