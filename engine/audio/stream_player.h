#pragma once
// Plays one stream (the music) with a gain that glides for kFadeSeconds to wherever it should be:
// starting, stopping, pausing and volume changes never jump, so they never click. The main thread
// says what it wants; the audio thread fills the output. Stopped or paused and faded out, the
// stream is held where it is (it costs nothing) and goes on from there when played again.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_stream.h"

namespace engine {

class StreamPlayer {
 public:
  static constexpr float kFadeSeconds = 0.15f;

  explicit StreamPlayer(int outputRate) : rate_(outputRate) {}

  // A new stream starts from silence; the one already playing (or fading out) fades back in.
  void Play(std::shared_ptr<AudioStream> stream, float volume);
  void Stop();
  void SetVolume(float volume);
  void SetPaused(bool paused);
  // Played and not stopped (it may be paused).
  bool Playing() const;
  const AudioStream* Current() const;

  // Audio thread: `frames` frames of 16-bit samples, `channels` (1 or 2) a frame.
  void Fill(std::int16_t* out, int frames, int channels);

 private:
  float Target() const { return playing_ && !paused_ ? volume_ : 0.f; }

  const int rate_;
  mutable std::mutex mutex_;
  std::shared_ptr<AudioStream> stream_;
  bool playing_ = false, paused_ = false;
  float volume_ = 1, gain_ = 0;
  std::vector<float> scratch_;
};

}  // namespace engine
