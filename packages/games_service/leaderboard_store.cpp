#include "packages/games_service/leaderboard_store.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/json.h"
#include "engine/store/read_limit.h"

namespace games_service {
namespace {

using BoardMap = std::map<std::string, std::map<std::string, std::int64_t>>;  // board -> player -> best

struct State {
  std::mutex mutex;
  // Empty means the file has not been read yet, which differs from a loaded map with no boards in
  // it.
  std::optional<BoardMap> boards;
  bool unsaved = false;  // the last write failed
};

State& TheState() {
  // Never destroyed: the package's threads may still reach it while the process exits.
  static State* state = new State;
  return *state;
}

std::string FilePath() { return engine::DataFolder::Join(LeaderboardStore::kFileName); }

// {"boards": {"<board id>": [{"player": "...", "score": N}, ...]}}
bool Parse(const std::string& text, BoardMap& out, std::string& error) {
  engine::Json json;
  if (!engine::ParseJson(text, json, &error)) return false;
  if (!json.is_object() || !json.contains("boards") || !json["boards"].is_object()) {
    error = "it has no \"boards\" object";
    return false;
  }
  for (const auto& [id, rows] : json["boards"].items()) {
    // A board that is not an array is left out without a message, and the rest of the file is
    // still used.
    if (!rows.is_array()) continue;
    for (const auto& row : rows) {
      if (!row.is_object() || !row.contains("player") || !row["player"].is_string() || !row.contains("score") ||
          !row["score"].is_number_integer()) {
        engine::Log::Warning("games_service: a row of board " + id + " in " + FilePath() + " is not {player, score}; skipped");
        continue;
      }
      // A player listed twice on a board keeps the higher score: rows of 40 and 70 give 70.
      auto& best = out[id][row["player"].get<std::string>()];
      best = std::max(best, row["score"].get<std::int64_t>());
    }
  }
  return true;
}

// A few boards of a handful of local scores each.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

BoardMap Read() {
  const std::string path = FilePath();
  std::string text;
  if (!engine::Files::Exists(path)) return {};
  BoardMap boards;
  std::string error = "over its size limit";
  switch (engine::ReadTextUpTo(path, kMaxFileBytes, text)) {
    case engine::LimitedRead::Failed: return {};
    case engine::LimitedRead::TooLarge: break;
    case engine::LimitedRead::Read:
      if (Parse(text, boards, error)) return boards;
      break;
  }
  engine::Log::Warning("games_service: " + path + " cannot be parsed (" + error + "); moved aside, boards start empty");
  engine::Files::MoveAside(path);
  return {};
}

bool Write(const BoardMap& boards) {
  engine::OrderedJson json = {{"boards", engine::OrderedJson::object()}};
  // The maps iterate in key order, so boards are written by id and rows by player name, not by
  // score.
  for (const auto& [id, players] : boards) {
    engine::OrderedJson rows = engine::OrderedJson::array();
    for (const auto& [player, score] : players) rows.push_back({{"player", player}, {"score", score}});
    json["boards"][id] = std::move(rows);
  }
  return engine::Files::WriteAllText(FilePath(), engine::WriteCompact(json));
}

// Call with the lock held.
BoardMap& Loaded(State& s) {
  if (!s.boards) s.boards = Read();
  return *s.boards;
}

}  // namespace

bool LeaderboardStore::Report(const std::string& boardId, const std::string& player, std::int64_t score) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  BoardMap& boards = Loaded(s);
  // try_emplace leaves an existing best alone. With 50 stored, a report of 70 gives added false
  // and better true; a report of 30 gives false for both and normally returns without a write.
  auto [it, added] = boards[boardId].try_emplace(player, score);
  const bool better = added || score > it->second;
  if (!better && !s.unsaved) return true;
  // The maximum matters when an earlier write failed: a report of 30 then gets this far only to
  // save again, and must not lower a best of 70.
  it->second = std::max(it->second, score);
  s.unsaved = !Write(boards);
  return !s.unsaved;
}

std::vector<LeaderboardRow> LeaderboardStore::Rows(const std::string& boardId) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  std::vector<LeaderboardRow> rows;
  const BoardMap& boards = Loaded(s);
  if (auto it = boards.find(boardId); it != boards.end())
    for (const auto& [player, score] : it->second) rows.push_back({player, score});
  // Rows leave the map in order of player name and the sort is stable, so equal scores stay in
  // name order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
  return rows;
}

std::vector<std::string> LeaderboardStore::Boards() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> ids;
  for (const auto& [id, players] : Loaded(s)) ids.push_back(id);
  return ids;
}

void LeaderboardStore::Forget() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  // A score that never reached the file is lost here, which is why the unsaved mark goes with it.
  s.boards.reset();
  s.unsaved = false;
}

}  // namespace games_service
