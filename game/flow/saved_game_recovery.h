#pragma once
// The saved game is the commit of the last finished move: board, tray, "Score" and "HightScore"
// together. When the preference store had to start empty (damaged, emptied or lost) it is the
// game's memory: the player goes on with the game in progress and keeps the best score, and the
// first-run set-up (which writes an empty saved game) runs only on a truly first start.
#include <optional>

#include "game/board/data_js.h"

namespace game {

// A saved game of the real game rather than the first-run record: a block on the board, a piece
// in the tray or the scores a real game saves with its board.
bool IsRealGame(const DataJs& saved);

// Sets the preferences a started game has ("StartRunGame", "TutCount", "Level", the sound
// switches on, as a first run leaves them) and the scores of the saved game, with the best score
// also as the score missions' counter; logs what was recovered.
void RecoverFromSavedGame(const DataJs& saved);

// Restores a score the saved game holds: the score rolls back with the board to the last finished
// move, but a best score once stored never goes down (the larger of the two is kept).
void RestoreSavedScores(const DataJs& saved);

}  // namespace game
