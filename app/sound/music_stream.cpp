#include "app/sound/music_stream.h"

#include <algorithm>
#include <array>

#include "engine/audio/audio_clip.h"

namespace app::sound {
namespace {

constexpr float kBeat = 60.f / 80, kBar = 4 * kBeat;
// Sets the music's own level: the mix puts it under the effects.
constexpr float kOutputGain = 0.29f;
constexpr RoomSettings kRoom{true, 0.75f, 0.5f, 0.3f};

struct Chord {
  std::array<int, 4> notes;  // MIDI
  int root;
};
constexpr Chord kFmaj7{{65, 69, 72, 76}, 41}, kG6{{67, 71, 74, 76}, 43}, kEm7{{64, 67, 71, 74}, 40}, kAm7{{69, 72, 76, 79}, 45},
    kDm7{{62, 65, 69, 72}, 38}, kCmaj7{{64, 67, 71, 76}, 36};

struct MelodyNote {
  int bar;
  float beat, beats;
  int note;
};

// Which chord note each eighth of a bar plucks, and an octave up or not.
struct Step {
  int index, octave;
};
using Pattern = std::array<Step, 8>;
constexpr Pattern kRolling{{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 0}, {1, 0}, {2, 0}, {3, 0}}};
constexpr Pattern kClimbing{{{0, 0}, {2, 0}, {1, 0}, {3, 0}, {0, 1}, {3, 0}, {2, 0}, {1, 1}}};
constexpr Pattern kOffbeat{{{-1, 0}, {2, 0}, {-1, 0}, {3, 0}, {-1, 0}, {1, 1}, {-1, 0}, {3, 0}}};  // -1: rest

struct Section {
  std::vector<Chord> chords;
  std::vector<MelodyNote> melody;
  const Pattern* arpeggio;  // none: no arpeggio
  bool bass, bells;
  int melodyOctave;  // added to the melody, in octaves
};

const std::vector<Section>& Song() {
  static const std::vector<Section> song = {
      {{kFmaj7, kG6, kEm7, kAm7},
       {{0, 0, 1, 81},
        {0, 1, 1, 84},
        {0, 2, 2, 88},
        {1, 0, 1.5f, 86},
        {1, 1.5f, 0.5f, 83},
        {1, 2, 2, 79},
        {2, 0, 0.5f, 76},
        {2, 0.5f, 0.5f, 79},
        {2, 1, 1, 83},
        {2, 2, 2, 86},
        {3, 0, 1, 84},
        {3, 1, 0.5f, 83},
        {3, 1.5f, 0.5f, 81},
        {3, 2, 2, 76}},
       &kRolling,
       true,
       false,
       -1},
      {{kFmaj7, kG6, kEm7, kAm7},
       {{0, 0, 1.5f, 84},
        {0, 1.5f, 0.5f, 81},
        {0, 2, 2, 79},
        {1, 0, 1, 83},
        {1, 1, 1, 86},
        {1, 2, 2, 88},
        {2, 0, 1, 86},
        {2, 1, 1, 83},
        {2, 2, 1, 79},
        {2, 3, 1, 76},
        {3, 0, 2, 79},
        {3, 2, 2, 81}},
       &kClimbing,
       true,
       true,
       -1},
      {{kDm7, kEm7, kFmaj7, kCmaj7},
       {{0, 0, 2, 81},
        {0, 2, 1, 77},
        {0, 3, 1, 74},
        {1, 0, 2, 79},
        {1, 2, 1, 76},
        {1, 3, 1, 74},
        {2, 0, 1, 72},
        {2, 1, 1, 76},
        {2, 2, 2, 81},
        {3, 0, 3, 79},
        {3, 3, 1, 76}},
       &kOffbeat,
       true,
       false,
       -1},
      {{kFmaj7, kG6, kEm7, kAm7},
       {{0, 0, 1, 81},
        {0, 1, 1, 84},
        {0, 2, 2, 88},
        {1, 0, 1.5f, 86},
        {1, 1.5f, 0.5f, 83},
        {1, 2, 2, 79},
        {2, 0, 0.5f, 76},
        {2, 0.5f, 0.5f, 79},
        {2, 1, 1, 83},
        {2, 2, 2, 86},
        {3, 0, 1, 84},
        {3, 1, 0.5f, 86},
        {3, 1.5f, 0.5f, 88},
        {3, 2, 2, 84}},
       &kClimbing,
       true,
       true,
       0},
      {{kFmaj7, kG6}, {{0, 0, 3.5f, 84}, {1, 0, 2, 83}, {1, 2, 2, 79}}, nullptr, false, true, -1},
  };
  return song;
}

}  // namespace

MusicStream::MusicStream(int rate)
    : rate_(rate), songFrames_(std::lround(kSongSeconds * rate)), left_(rate, kRoom), right_(rate, kRoom, 23) {
  auto add = [&](float seconds, Instrument instrument, Note note, float pan) {
    score_.push_back({std::lround(seconds * rate), instrument, note, pan});
  };
  float t0 = 0;
  for (const Section& s : Song()) {
    for (std::size_t bar = 0; bar < s.chords.size(); ++bar, t0 += kBar) {
      const Chord& c = s.chords[bar];
      for (int i = 0; i < 4; ++i)
        add(t0, Instrument::kPad, {0, NoteHz(c.notes[i] - (i < 2 ? 12 : 0)), kBar - 0.2f, 0.2f}, i % 2 ? 0.5f : -0.5f);
      if (s.bass) {
        add(t0, Instrument::kBass, {0, NoteHz(c.root), 1.8f * kBeat, 0.32f}, 0);
        add(t0 + 2 * kBeat, Instrument::kBass, {0, NoteHz(c.root + 7), 1.5f * kBeat, 0.22f}, 0);
      }
      if (s.arpeggio)
        for (int i = 0; i < 8; ++i)
          if (const Step step = (*s.arpeggio)[i]; step.index >= 0)
            add(t0 + i * kBeat / 2, Instrument::kPluck,
                {0, NoteHz(c.notes[step.index] + 12 * step.octave), kBeat / 2, i % 2 ? 0.12f : 0.16f}, 0.35f);
      if (s.bells)
        for (int half = 0; half < 2; ++half)
          add(t0 + half * 2 * kBeat, Instrument::kBell, {0, NoteHz(c.notes[3 - half] + 12), 0.05f, 0.07f}, 0.6f);
    }
    const float sectionStart = t0 - kBar * s.chords.size();
    for (const MelodyNote& m : s.melody)
      add(sectionStart + m.bar * kBar + m.beat * kBeat, Instrument::kElectricPiano,
          {0, NoteHz(m.note + 12 * s.melodyOctave), m.beats * kBeat * 0.9f, 0.38f}, -0.15f);
  }
  std::stable_sort(score_.begin(), score_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
}

void MusicStream::Start(const Event& e) {
  const float angle = (e.pan + 1) * kPi / 4;  // constant power
  playing_.push_back({MakeVoice(e.instrument, rate_, e.note), 0, std::cos(angle), std::sin(angle)});
}

void MusicStream::RenderVoices(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * frames, 0.f);
  for (Playing& p : playing_) {
    const int n = static_cast<int>(std::min<long>(frames, p.voice.frames - p.done));
    mono_.assign(static_cast<std::size_t>(n), 0.f);
    p.voice.add(mono_.data(), n);
    for (int i = 0; i < n; ++i) stereo[2 * i] += mono_[i] * p.left, stereo[2 * i + 1] += mono_[i] * p.right;
    p.done += n;
  }
  std::erase_if(playing_, [](const Playing& p) { return p.done >= p.voice.frames; });
  for (int i = 0; i < frames; ++i) {
    const float l = stereo[2 * i], r = stereo[2 * i + 1], in = 0.5f * (l + r);
    stereo[2 * i] = (l * (1 - kRoom.wet) + left_.Run(in) * kRoom.wet * 3) * kOutputGain;
    stereo[2 * i + 1] = (r * (1 - kRoom.wet) + right_.Run(in) * kRoom.wet * 3) * kOutputGain;
  }
}

void MusicStream::Render(float* stereo, int frames) {
  while (frames > 0) {
    while (next_ < score_.size() && score_[next_].frame <= frame_) Start(score_[next_++]);
    const long until = next_ < score_.size() ? score_[next_].frame : songFrames_;
    const int n = static_cast<int>(std::min<long>(frames, until - frame_));
    RenderVoices(stereo, n);
    stereo += 2 * n, frames -= n, frame_ += n;
    if (frame_ >= songFrames_) frame_ = 0, next_ = 0;  // the song starts again; what rings, rings on
  }
}

engine::AudioClipPtr BuildMusic() {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "Music";
  clip->sampleRate = engine::kOutputRate;
  clip->stream = std::make_shared<MusicStream>(engine::kOutputRate);
  return clip;
}

}  // namespace app::sound
