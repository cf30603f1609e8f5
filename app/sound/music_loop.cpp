/*
 * Renders the music by adding notes to one buffer of fixed length: pad, bass and arpeggio bar by
 * bar, then the melody across all bars. Every note is played with wrap on, so a tail that passes
 * the end lands at the start. The reverb works on the finished mix and therefore comes after the
 * last note.
 */
#include "app/sound/music_loop.h"

#include <array>

#include "app/sound/instruments.h"
#include "app/sound/reverb.h"

namespace app::sound {
namespace {

constexpr float kBeat = 60.f / 80, kBar = 4 * kBeat;
constexpr int kBars = 4;

struct Bar {
  std::array<int, 4> chord;  // MIDI notes
  int root;
};

// Fmaj7, G6, Em7, Am7.
constexpr std::array<Bar, kBars> kProgression = {{{{65, 69, 72, 76}, 41}, {{67, 71, 74, 76}, 43}, {{64, 67, 71, 74}, 40}, {{69, 72, 76, 79}, 45}}};

struct MelodyNote {
  int bar;
  float beat, beats;
  int note;
};

// Beats count from 0 within the bar, and each bar's lengths add up to four, as in 1.5 + 0.5 + 2.
constexpr MelodyNote kMelody[] = {
    {0, 0, 1, 81}, {0, 1, 1, 84}, {0, 2, 2, 88},
    {1, 0, 1.5f, 86}, {1, 1.5f, 0.5f, 83}, {1, 2, 2, 79},
    {2, 0, 0.5f, 76}, {2, 0.5f, 0.5f, 79}, {2, 1, 1, 83}, {2, 2, 2, 86},
    {3, 0, 1, 84}, {3, 1, 0.5f, 83}, {3, 1.5f, 0.5f, 81}, {3, 2, 2, 76},
};

}  // namespace

engine::AudioClipPtr BuildMusicLoop() {
  Buffer b(kMusicSampleRate, kBars * kBar);
  for (int bar = 0; bar < kBars; ++bar) {
    const Bar& chord = kProgression[bar];
    const float t0 = bar * kBar;
    // Played an octave below the table, so 65 sounds as 53. The hold ends 0.2 seconds before the
    // next bar, and the release overlaps the new chord.
    for (const int note : chord.chord) Pad(b, {t0, NoteHz(note - 12), kBar - 0.2f, 0.3f}, true);
    Bass(b, {t0, NoteHz(chord.root), 1.8f * kBeat, 0.5f}, true);
    // Seven semitones up is the fifth of the chord, on the third beat.
    Bass(b, {t0 + 2 * kBeat, NoteHz(chord.root + 7), 1.5f * kBeat, 0.35f}, true);
    // Eighth-note arpeggio, up and down the chord.
    static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int i = 0; i < 8; ++i) Pluck(b, {t0 + i * kBeat / 2, NoteHz(chord.chord[kOrder[i]]), kBeat / 2, i % 2 ? 0.1f : 0.14f}, true);
  }
  for (const MelodyNote& m : kMelody)
    ElectricPiano(b, {m.bar * kBar + m.beat * kBeat, NoteHz(m.note - 12), m.beats * kBeat * 0.9f, 0.35f}, true);
  AddLoopReverb(b, {true, 0.75f, 0.5f, 0.3f});
  return ToLoopClip("Music", b, 0.5f);
}

}  // namespace app::sound
