#include "app/autoplay_choice.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace app {
namespace {

constexpr std::uint64_t kColumn0 = 0xFFull;
constexpr std::uint64_t kRow0 = 0x0101010101010101ull;

// Weights of a board left by a move.
constexpr double kPerLine = 1000;
constexpr double kPerStrandedPiece = 300;  // another tray piece that no longer fits anywhere
constexpr double kPerShutInCell = 12;      // a free cell with no free neighbour
constexpr double kPerEdge = 1;             // a side between a free and a filled cell (or the wall)
// The other weights are whole numbers, so values differ by 1 or not at all; a draw from 0 to 1,
// halved, only decides between equals.
constexpr double kTieBreak = 0.5;

const TrayPiece* PieceOf(const std::vector<TrayPiece>& tray, int slot) {
  for (const TrayPiece& p : tray)
    if (p.slot == slot) return &p;
  return nullptr;
}

// Free cells with free neighbours: shifts within columns (y) and across columns (x).
std::uint64_t FreeWithFreeNeighbour(std::uint64_t free) {
  // Cell (0, 7) is bit 7 and (1, 0) is bit 8, so without the masks a shift by one would make
  // neighbours of two cells in different columns. Shifts by 8 need no mask: what passes the ends
  // drops out.
  const std::uint64_t notTop = ~(kRow0 << 7), notBottom = ~kRow0;
  const std::uint64_t up = (free & notTop) << 1, down = (free & notBottom) >> 1;
  const std::uint64_t right = free << 8, left = free >> 8;
  return free & (up | down | right | left);
}

// Sides between a free and a filled cell, the wall counting as filled.
int Edges(std::uint64_t filled) {
  const std::uint64_t free = ~filled;
  const std::uint64_t notTop = ~(kRow0 << 7);
  // Vertical neighbours (y, y + 1) within a column, horizontal (x, x + 1) across columns.
  const std::uint64_t vertical = ((filled ^ (filled >> 1)) & notTop);
  const std::uint64_t horizontal = (filled ^ (filled >> 8)) & 0x00FFFFFFFFFFFFFFull;
  const int walls = std::popcount(free & kRow0) + std::popcount(free & (kRow0 << 7)) + std::popcount(free & kColumn0) +
                    std::popcount(free & (kColumn0 << 56));
  return std::popcount(vertical) + std::popcount(horizontal) + walls;
}

// Bit 0 of each column's byte set where the column is full.
std::uint64_t FullColumnFlags(std::uint64_t bits) {
  std::uint64_t t = bits & (bits >> 4);
  t &= t >> 2;
  t &= t >> 1;
  return t & kRow0;
}

// Bit y set where row y is full in every column.
std::uint64_t FullRowFlags(std::uint64_t bits) {
  std::uint64_t t = bits & (bits >> 32);
  t &= t >> 16;
  t &= t >> 8;
  return t & kColumn0;
}

double Value(const BoardModel& after, int lines, const std::vector<TrayPiece>& tray, int placedSlot) {
  double v = kPerLine * lines;
  for (const TrayPiece& other : tray)
    if (other.slot != placedSlot && !after.FitsAnywhere(other.shape)) v -= kPerStrandedPiece;
  const std::uint64_t free = ~after.Bits();
  v -= kPerShutInCell * std::popcount(free & ~FreeWithFreeNeighbour(free));
  v -= kPerEdge * Edges(after.Bits());
  return v;
}

double MoveValue(const BoardModel& board, const std::vector<TrayPiece>& tray, const Move& m) {
  BoardModel after = board;
  const int lines = after.Place(PieceOf(tray, m.slot)->shape, m.x, m.y);
  return Value(after, lines, tray, m.slot);
}

}  // namespace

std::optional<PieceShape> PieceShape::FromOffsets(const std::vector<std::int32_t>& xs, const std::vector<std::int32_t>& ys) {
  PieceShape s;
  if (xs.empty() || xs.size() != ys.size()) return std::nullopt;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    if (xs[k] < 0 || xs[k] > 7 || ys[k] < 0 || ys[k] > 7) return std::nullopt;
    // Offsets (0,0), (1,0), (1,1) set bits 0, 8 and 9, with width 2 and height 2. A repeated
    // offset sets its bit once, so blocks counts distinct cells.
    s.bits |= std::uint64_t{1} << (xs[k] * 8 + ys[k]);
    s.width = std::max(s.width, xs[k] + 1);
    s.height = std::max(s.height, ys[k] + 1);
  }
  s.blocks = std::popcount(s.bits);
  return s;
}

bool BoardModel::Fits(const PieceShape& piece, int x, int y) const {
  // This has to come before At, whose shift would carry a block past row 7 into the next column
  // and needs a count from 0 to 63.
  if (x < 0 || y < 0 || x + piece.width > 8 || y + piece.height > 8) return false;
  return (At(piece, x, y) & bits_) == 0;
}

bool BoardModel::FitsAnywhere(const PieceShape& piece) const {
  for (int x = 0; x + piece.width <= 8; ++x)
    for (int y = 0; y + piece.height <= 8; ++y)
      if (Fits(piece, x, y)) return true;
  return false;
}

std::uint64_t BoardModel::FullLines(std::uint64_t bits) { return FullColumnFlags(bits) * kColumn0 | FullRowFlags(bits) * kRow0; }

int BoardModel::LineCount(std::uint64_t bits) { return std::popcount(FullColumnFlags(bits)) + std::popcount(FullRowFlags(bits)); }

bool BoardModel::CompletesWithEveryBlock(const PieceShape& piece, int x, int y) const {
  const std::uint64_t placed = At(piece, x, y);
  // What remains are placed blocks on no full line. The piece must fit at (x, y), which LegalMoves
  // tests first.
  return (placed & ~FullLines(bits_ | placed)) == 0;
}

int BoardModel::Place(const PieceShape& piece, int x, int y) {
  bits_ |= At(piece, x, y);
  const int lines = LineCount(bits_);
  // Rows and columns are found on the same board before anything is cleared, so a crossing pair
  // goes together.
  bits_ &= ~FullLines(bits_);
  return lines;
}

std::vector<Move> LegalMoves(const BoardModel& board, const std::vector<TrayPiece>& tray, bool tutorial) {
  std::vector<Move> moves;
  for (const TrayPiece& p : tray)
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (board.Fits(p.shape, x, y) && (!tutorial || board.CompletesWithEveryBlock(p.shape, x, y)))
          moves.push_back({p.slot, x, y});
  return moves;
}

std::optional<Move> ChooseMove(const BoardModel& board, const std::vector<TrayPiece>& tray, bool tutorial,
                               engine::Random& random) {
  std::optional<Move> best;
  double bestValue = 0;
  for (const Move& m : LegalMoves(board, tray, tutorial)) {
    const double v = MoveValue(board, tray, m) + kTieBreak * random.Value();
    if (!best || v > bestValue) best = m, bestValue = v;
  }
  return best;
}

Move BombSpot(const BoardModel& board, int slot, const PieceShape& bomb) {
  Move best{slot, 0, 0};
  int most = -1;
  for (int x = 0; x + bomb.width <= 8; ++x)
    for (int y = 0; y + bomb.height <= 8; ++y)
      if (const int covered = std::popcount((bomb.bits << (x * 8 + y)) & board.Bits()); covered > most)
        best = {slot, x, y}, most = covered;
  return best;
}

std::optional<Move> ChooseMoveSoftly(const BoardModel& board, const std::vector<TrayPiece>& tray, bool tutorial,
                                     double temperature, engine::Random& random) {
  if (temperature <= 0) return ChooseMove(board, tray, tutorial, random);
  const std::vector<Move> moves = LegalMoves(board, tray, tutorial);
  if (moves.empty()) return std::nullopt;
  std::vector<double> values;
  for (const Move& m : moves) values.push_back(MoveValue(board, tray, m));
  const double top = *std::max_element(values.begin(), values.end());
  double total = 0;
  for (double& v : values) total += v = std::exp((v - top) / temperature);  // the best weighs 1
  double pick = random.Value() * total;
  for (std::size_t i = 0; i < moves.size(); ++i)
    if ((pick -= values[i]) <= 0) return moves[i];
  return moves.back();
}

}  // namespace app
