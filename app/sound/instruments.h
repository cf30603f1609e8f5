#pragma once
// The voices the sounds are played on. A note becomes a Voice: its samples a block at a time, made
// at the buffer's or the stream's rate. Every voice is band-limited at that rate: no partial at or
// past the Nyquist limit is ever made, so none folds back as a false tone.
#include <functional>

#include "app/sound/synth.h"

namespace app::sound {

struct Note {
  float start;  // seconds
  float hz;
  float seconds;  // how long it is held (the tail rings on after it)
  float gain;
};

enum class Instrument {
  kBell,           // a glassy chime: slightly stretched partials, the higher ones dying first; it
                   // rings on its own (the note's length is not used), shorter the higher it is
  kElectricPiano,  // a soft electric piano whose brightness fades as it rings
  kPad,            // a warm pad: two detuned voices of a few soft harmonics, slow to swell and fade
  kBass,           // a round bass: sine with its second and third harmonics, for small speakers too
  kPluck,          // a short pluck for arpeggios
};

struct Voice {
  long frames = 0;                       // how many samples it lasts, its tail included
  std::function<void(float*, int)> add;  // adds its next samples to a block of that many
};

Voice MakeVoice(Instrument instrument, int sampleRate, const Note& note);
// Adds the note to the buffer at its start.
void Play(Buffer& out, Instrument instrument, const Note& note);

}  // namespace app::sound
