#pragma once
// A sound: 16-bit mono PCM, plain or kept compact, or a stream that makes its samples as it plays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.h"
#include "engine/audio/packed_samples.h"

namespace engine {

// The mixer's rate: sounds made at it play as they are, with nothing converted.
inline constexpr int kOutputRate = 48000;

struct AudioClip {
  std::string name;
  int sampleRate = kOutputRate;
  std::vector<std::int16_t> samples;
  PackedSamples packed;                 // set for a compact clip, expanded when played; samples stay empty
  std::shared_ptr<AudioStream> stream;  // set for a stream; samples stay empty

  std::size_t SampleCount() const { return packed.Empty() ? samples.size() : packed.Count(); }
  // The samples, expanded where the clip is compact.
  std::vector<std::int16_t> Samples() const { return packed.Empty() ? samples : packed.Expand(); }
  float LengthSeconds() const { return sampleRate > 0 ? static_cast<float>(SampleCount()) / sampleRate : 0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
