#pragma once
// A sound: 16-bit mono PCM, or a stream that makes its samples as it plays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.h"

namespace engine {

// The mixer's rate: sounds made at it play as they are, with nothing converted.
inline constexpr int kOutputRate = 48000;

struct AudioClip {
  std::string name;
  int sampleRate = kOutputRate;
  std::vector<std::int16_t> samples;
  std::shared_ptr<AudioStream> stream;  // set for a stream; samples stay empty

  float LengthSeconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
