#pragma once
// The level record: the 64 cell codes and the tray. A new record has all its members absent.
// A saved game also carries the score and best score of the move it holds, so that the board,
// the tray and both scores are one commit; older records lack them.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

struct DataJs {
  std::optional<std::vector<std::int32_t>> Level;           // 64 codes, row-major from the top row
  std::optional<std::vector<std::int32_t>> BlockPrepare;    // per tray slot: template index, -1 empty
  std::optional<std::vector<std::int32_t>> ListStarActive;  // per tray slot: star draw 0..99, 0, -1
  std::optional<std::int32_t> Score;                        // the running game's score, 0 or more
  std::optional<std::int32_t> HightScore;                   // the best score with it, 0 or more

  // 64 zeros and an empty tray; the star draws as given (absent in the first-run record).
  static DataJs Empty(bool withStarDraws);
};

constexpr int kBoardSize = 8;
constexpr int kLevelCells = kBoardSize * kBoardSize;
constexpr int kTraySlots = 3;

// Entry of cell (x, y) in Level: rows from the top, columns from the left.
constexpr int LevelIndex(int x, int y) { return (kBoardSize - 1 - y) * kBoardSize + x; }

}  // namespace game
