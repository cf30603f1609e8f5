#pragma once
// The background music, made as it plays: a calm 54-second song at 80 beats a minute in five
// sections (a theme, its variation, a bridge on other chords, the theme again brighter, and a
// quiet close that leads back to the start) of pad chords, a soft bass, plucked arpeggios, bells
// and an electric-piano melody, in stereo with a room around it. It never ends: at its end it
// starts again while the last notes and the room still ring, so there is no seam to hear.
#include <memory>
#include <vector>

#include "app/sound/instruments.h"
#include "app/sound/reverb.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_stream.h"

namespace app::sound {

inline constexpr float kSongSeconds = 18 * 3.f;  // 18 bars of 3 s

class MusicStream : public engine::AudioStream {
 public:
  explicit MusicStream(int sampleRate);
  int SampleRate() const override { return rate_; }
  void Render(float* stereo, int frames) override;

 private:
  struct Event {
    long frame;
    Instrument instrument;
    Note note;
    float pan;  // -1 left .. 1 right
  };
  struct Playing {
    Voice voice;
    long done;
    float left, right;
  };
  void Start(const Event& e);
  void RenderVoices(float* stereo, int frames);

  int rate_;
  long songFrames_;
  std::vector<Event> score_;
  std::size_t next_ = 0;
  long frame_ = 0;
  std::vector<Playing> playing_;
  std::vector<float> mono_;  // one voice's block
  Room left_, right_;
};

// The music as a clip the sound player can play (its stream is made as it plays).
engine::AudioClipPtr BuildMusic();

}  // namespace app::sound
