/*
 * Gives script text to the parser and files to the loader, and checks the moves against the
 * reported errors. The parser returns both lists side by side, so a bad line costs only itself;
 * the loader returns just the moves and sends the errors to the log.
 */
#include <gtest/gtest.h>

#include "app/move_script.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

using app::Move;
using app::ParseMoveScript;

namespace {

TEST(MoveScript, EachLineIsAMoveOrASkippedLineWithItsReason) {
  struct Case {
    const char* line;
    std::optional<Move> move;  // none: the line is refused
    const char* reason;        // a part of the error
  };
  // Extra spaces, tabs, a trailing carriage return and anything after "#" do not count as fields.
  // The last row has three bad fields but gives one error, which names the slot.
  const Case cases[] = {
      {"0 0 0", Move{0, 0, 0}, ""},
      {"2 7 7", Move{2, 7, 7}, ""},
      {"  1\t3   4  \r", Move{1, 3, 4}, ""},
      {"1 2 5 # the corner", Move{1, 2, 5}, ""},
      {"3 0 0", std::nullopt, "the slot must be 0, 1 or 2"},
      {"-1 0 0", std::nullopt, "the slot must be"},
      {"0 8 0", std::nullopt, "origin_x must be a whole number from 0 to 7"},
      {"0 0 -1", std::nullopt, "origin_y must be"},
      {"0 1.5 2", std::nullopt, "origin_x"},
      {"0 x 2", std::nullopt, "origin_x"},
      {"1 2", std::nullopt, "needs three numbers, slot origin_x origin_y; has 2 fields"},
      {"1 2 3 4", std::nullopt, "has 4 fields"},
      {"slot x y", std::nullopt, "the slot must be"},
  };
  for (const Case& c : cases) {
    const app::MoveScript s = ParseMoveScript(c.line);
    if (c.move) {
      // Comparing with an empty list, not checking the size, makes a failure print the errors
      // themselves.
      EXPECT_EQ(s.errors, std::vector<std::string>{}) << c.line;
      ASSERT_EQ(s.moves.size(), 1u) << c.line;
      EXPECT_EQ(s.moves[0], *c.move) << c.line;
    } else {
      EXPECT_TRUE(s.moves.empty()) << c.line;
      ASSERT_EQ(s.errors.size(), 1u) << c.line;
      EXPECT_NE(s.errors[0].find(c.reason), std::string::npos) << c.line << ": " << s.errors[0];
    }
  }
}

TEST(MoveScript, BadLinesAreSkippedAndNamedByNumberTheRestIsKeptInOrder) {
  const app::MoveScript s = ParseMoveScript("# a script\n1 0 0\n\n9 9 9\n  # note\n2 3 1\nthree 4 5\n0 6 6");
  EXPECT_EQ(s.moves, (std::vector<Move>{{1, 0, 0}, {2, 3, 1}, {0, 6, 6}}));
  ASSERT_EQ(s.errors.size(), 2u);
  EXPECT_EQ(s.errors[0].rfind("line 4: '9 9 9': ", 0), 0u) << s.errors[0];
  EXPECT_EQ(s.errors[1].rfind("line 7: 'three 4 5': ", 0), 0u) << s.errors[1];
}

TEST(MoveScript, LoadingLogsEveryBadLineAndAMissingFile) {
  TempDir dir;
  WriteRaw(dir.Join("moves.txt"), "0 1 2\n0 1\n");
  engine::LogCapture log;
  EXPECT_EQ(app::LoadMoveScript(dir.Join("moves.txt")), (std::vector<Move>{{0, 1, 2}}));
  EXPECT_TRUE(log.Contains("line 2: '0 1': needs three numbers")) << log.Lines().size();
  EXPECT_TRUE(log.Contains("skipped"));

  // A missing file gives the same empty list as a script without moves; only the log tells them
  // apart.
  EXPECT_TRUE(app::LoadMoveScript(dir.Join("none.txt")).empty());
  EXPECT_TRUE(log.Contains("moves: cannot read " + dir.Join("none.txt")));
}

}  // namespace
