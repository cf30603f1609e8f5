#pragma once
// Starting a new game in storage, the same from the pause panel, the game-over panel and the game
// found lost: the next load of the scene plays it.
#include "game/board/data_js.h"

namespace game {

// The saved game becomes `record` (an empty board and tray with the best score so far); then the
// change bar, the banked changes and the score start from nothing. The saved game goes first: a
// stop after it already starts the new game, whose saved score of 0 wins over the stored one.
void StartNewGame(const DataJs& record);

}  // namespace game
