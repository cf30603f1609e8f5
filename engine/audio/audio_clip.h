/*
 * Holds a sound's samples with their rate, from which the duration is derived; clips are shared as
 * read-only.
 */
#pragma once
// A sound: 16-bit mono PCM.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;

  // 22050 samples at 44100 give 0.5; a rate of zero or less gives 0 instead of dividing.
  float LengthSeconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
