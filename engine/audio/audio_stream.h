#pragma once
// A sound made as it plays (the music): it fills interleaved stereo frames, -1..1, at its own
// rate, on the audio thread, for as long as it is heard.
namespace engine {

class AudioStream {
 public:
  virtual ~AudioStream() = default;
  virtual int SampleRate() const = 0;
  virtual void Render(float* stereo, int frames) = 0;
};

}  // namespace engine
