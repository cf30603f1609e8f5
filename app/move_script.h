#pragma once
// A script of moves for the bot, one a line: "slot origin_x origin_y" puts the piece of tray slot
// 0..2 with its block offsets counted from board cell (origin_x, origin_y). '#' starts a comment;
// blank lines are skipped, and so is every bad line, with the reason.
#include <string>
#include <vector>

namespace app {

struct Move {
  int slot = 0;
  int x = 0;  // the board cell of the piece's origin
  int y = 0;
  bool operator==(const Move&) const = default;
};

struct MoveScript {
  std::vector<Move> moves;
  std::vector<std::string> errors;  // "line N: 'text': reason", one per bad line
};

MoveScript ParseMoveScript(const std::string& text);

// The moves of a script file. Every bad line, and a file that cannot be read, get a log line.
std::vector<Move> LoadMoveScript(const std::string& path);

}  // namespace app
