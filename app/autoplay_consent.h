#pragma once
// How the bot answers the consent panel: a tap on the yes or no of each question shown, then on
// the save button, one pointer step a frame, once the panel has popped in.
#include <vector>

#include "app/autoplay_pointer.h"

namespace game::UI {
class Consent;
}

namespace app {

// The panel is up (popping in, waiting, or going).
bool ConsentPanelShown(const game::UI::Consent* consent);
// The panel is up and still, ready for taps.
bool ConsentPanelWaiting(const game::UI::Consent* consent);
// Press and release on each button to tap, in pixels; empty when the panel is not up.
std::vector<PointerStep> ConsentAnswerSteps(const game::UI::Consent* consent, bool yes);

}  // namespace app
