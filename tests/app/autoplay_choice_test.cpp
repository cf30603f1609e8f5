#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "app/autoplay_choice.h"

using app::BoardModel;
using app::PieceShape;

namespace {

// A board filled where `filled` says, a single block put down at (x, y): the lines it clears and
// the cells left.
TEST(BoardModelPlace, ClearsEveryFullRowAndColumnAndCountsThem) {
  struct Case {
    const char* name;
    std::function<bool(int, int)> filled;
    int x, y;
    int lines;
    int cellsLeft;
  };
  const Case cases[] = {
      {"nothing full", [](int x, int y) { return x == 0 && y < 3; }, 5, 5, 0, 4},
      {"a column", [](int x, int y) { return x == 7 && y != 4; }, 7, 4, 1, 0},
      {"a row", [](int x, int y) { return y == 0 && x != 0; }, 0, 0, 1, 0},
      {"a row and a column through the block", [](int x, int y) { return (x == 3) != (y == 6); }, 3, 6, 2, 0},
      {"a row, a crossing column keeps its other blocks", [](int x, int y) { return y == 2 ? x != 5 : x == 1 && y < 5; }, 5, 2, 1,
       4},
      {"the whole board", [](int x, int y) { return x != 4 || y != 4; }, 4, 4, 16, 0},
      {"all but one column", [](int x, int y) { return x != 2 && !(x == 6 && y == 7); }, 6, 7, 7, 0},
  };
  const PieceShape single = *PieceShape::FromOffsets({0}, {0});
  for (const Case& c : cases) {
    BoardModel board;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (c.filled(x, y)) board.Fill(x, y);
    ASSERT_TRUE(board.Fits(single, c.x, c.y)) << c.name;
    EXPECT_EQ(board.Place(single, c.x, c.y), c.lines) << c.name;
    EXPECT_EQ(std::popcount(board.Bits()), c.cellsLeft) << c.name;
    EXPECT_FALSE(board.AnyLineFull()) << c.name;
  }
}

}  // namespace
