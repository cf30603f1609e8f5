#pragma once
// The voices the sounds are played on. Each adds one note to a buffer at a start time; `wrap`
// lets a loop's notes ring on past its end into its start.
#include "app/sound/synth.h"

namespace app::sound {

struct Note {
  float start;    // seconds
  float hz;
  float seconds;  // how long it is held (the tail rings on after it)
  float gain;
};

// A glassy chime: slightly stretched partials, the higher ones dying first; it rings on its own
// (the note's length is not used), shorter the higher it is.
void Bell(Buffer& out, Note n, bool wrap = false);
// A soft electric piano: a sine whose brightness (frequency modulation) fades as it rings.
void ElectricPiano(Buffer& out, Note n, bool wrap = false);
// A warm pad: two detuned voices of a few soft harmonics, slow to swell and to fade.
void Pad(Buffer& out, Note n, bool wrap = false);
// A round bass: sine with a touch of second harmonic.
void Bass(Buffer& out, Note n, bool wrap = false);
// A short pluck for arpeggios.
void Pluck(Buffer& out, Note n, bool wrap = false);

}  // namespace app::sound
