#pragma once
// The bot's picture of the board and its greedy choice of a move: lines cleared count most, then
// keeping a place for the other tray pieces, then few shut-in cells and a smooth board.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/move_script.h"
#include "engine/core/random.h"

namespace app {

// A piece's blocks as one bit each at its origin, bit x * 8 + y (as the board's bits).
struct PieceShape {
  std::uint64_t bits = 0;
  int width = 0;  // columns and rows it spans
  int height = 0;
  int blocks = 0;

  // From the piece's block offsets; none when an offset is outside the board.
  static std::optional<PieceShape> FromOffsets(const std::vector<std::int32_t>& xs, const std::vector<std::int32_t>& ys);
};

struct TrayPiece {
  int slot = 0;
  PieceShape shape;
};

class BoardModel {
 public:
  bool Filled(int x, int y) const { return (bits_ >> Bit(x, y)) & 1u; }
  void Fill(int x, int y) { bits_ |= std::uint64_t{1} << Bit(x, y); }
  std::uint64_t Bits() const { return bits_; }

  // The piece with its origin on (x, y) stays on the board and covers only free cells.
  bool Fits(const PieceShape& piece, int x, int y) const;
  bool FitsAnywhere(const PieceShape& piece) const;
  // Every block of the piece there completes a row or a column (the tutorial's rule).
  bool CompletesWithEveryBlock(const PieceShape& piece, int x, int y) const;
  // Puts a fitting piece down and clears the rows and columns it completes; returns how many.
  int Place(const PieceShape& piece, int x, int y);
  bool AnyLineFull() const { return FullLines(bits_) != 0; }

 private:
  static int Bit(int x, int y) { return x * 8 + y; }
  static std::uint64_t At(const PieceShape& piece, int x, int y) { return piece.bits << Bit(x, y); }
  // The cells of every full row and column of a board.
  static std::uint64_t FullLines(std::uint64_t bits);
  static int LineCount(std::uint64_t bits);

  std::uint64_t bits_ = 0;
};

// Every move of the tray that the game would take (in the tutorial only those that complete a line
// with every block), slot by slot, origins column by column.
std::vector<Move> LegalMoves(const BoardModel& board, const std::vector<TrayPiece>& tray, bool tutorial);

// The best legal move; ties are broken by the random source. None when no piece fits.
std::optional<Move> ChooseMove(const BoardModel& board, const std::vector<TrayPiece>& tray, bool tutorial,
                               engine::Random& random);

// Where a bomb (it goes down on filled cells as on free ones, and breaks what it covers) breaks the
// most blocks; ties go to the first origin column by column.
Move BombSpot(const BoardModel& board, int slot, const PieceShape& bomb);

// A weaker player's move: drawn with weights exp(score / temperature) over the scores the best
// move is chosen by; a temperature of 0 or less is the best move.
std::optional<Move> ChooseMoveSoftly(const BoardModel& board, const std::vector<TrayPiece>& tray, bool tutorial,
                                     double temperature, engine::Random& random);

}  // namespace app
