/*
 * Turns a script's text into moves for the bot. LoadMoveScript reads the file and does the
 * logging, while ParseMoveScript cuts the text into lines and collects moves and errors without
 * logging. ParseLine and ParseField check the three numbers of a line. A bad line costs only
 * itself: the good moves around it keep their order.
 */
#include "app/move_script.h"

#include <charconv>
#include <sstream>

#include "engine/core/log.h"
#include "engine/store/files.h"
#include "game/board/data_js.h"

namespace app {
namespace {

// from_chars takes no leading space or plus sign and reports overflow through ec; ptr == end
// refuses trailing text, so "3x" fails. A number out of range is already in out when this returns
// false, so the caller must drop it.
bool ParseField(const std::string& text, int min, int max, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= min && out <= max;
}

std::string Trimmed(const std::string& line) {
  // getline cuts only at \n, so the \r of a Windows line end is trimmed here.
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// Empty when the line is a good move, else the reason.
std::string ParseLine(const std::string& line, Move& move) {
  std::istringstream in(line);
  std::vector<std::string> fields;
  for (std::string f; in >> f;) fields.push_back(f);
  if (fields.size() != 3) return "needs three numbers, slot origin_x origin_y; has " + std::to_string(fields.size()) + " fields";
  // The messages spell out the ranges, so they must change along with kTraySlots and kBoardSize.
  if (!ParseField(fields[0], 0, game::kTraySlots - 1, move.slot)) return "the slot must be 0, 1 or 2";
  constexpr int kLast = game::kBoardSize - 1;
  if (!ParseField(fields[1], 0, kLast, move.x)) return "origin_x must be a whole number from 0 to 7";
  if (!ParseField(fields[2], 0, kLast, move.y)) return "origin_y must be a whole number from 0 to 7";
  return "";
}

}  // namespace

MoveScript ParseMoveScript(const std::string& text) {
  MoveScript script;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Blank and comment lines count too, so an error names the line an editor shows.
    ++number;
    // Without a '#', find gives npos and substr keeps the whole line; "1 3 4 # corner" becomes "1
    // 3 4".
    const std::string t = Trimmed(line.substr(0, line.find('#')));
    if (t.empty()) continue;
    Move move;
    if (const std::string reason = ParseLine(t, move); reason.empty())
      script.moves.push_back(move);
    else
      script.errors.push_back("line " + std::to_string(number) + ": '" + t + "': " + reason);
  }
  return script;
}

std::vector<Move> LoadMoveScript(const std::string& path) {
  std::string text;
  if (!engine::Files::ReadAllText(path, text)) {
    engine::Log::Error("moves: cannot read " + path + "; no moves will be played");
    return {};
  }
  MoveScript script = ParseMoveScript(text);
  for (const std::string& e : script.errors) engine::Log::Warning("moves: " + path + " " + e + "; skipped");
  engine::Log::Info("moves: " + std::to_string(script.moves.size()) + " moves read from " + path);
  // The move is spelled out because a member of a local is not moved by itself; a plain return
  // would copy the vector.
  return std::move(script.moves);
}

}  // namespace app
