#pragma once
// The local leaderboards: the best score of each player on each board, kept in one file of the
// data folder and rewritten whole (atomically) after every new best. A file that cannot be
// parsed is logged and moved aside; the boards then start empty. Safe from any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace games_service {

struct LeaderboardRow {
  std::string player;
  std::int64_t score = 0;
  bool operator==(const LeaderboardRow&) const = default;
};

class LeaderboardStore {
 public:
  static constexpr const char* kFileName = "leaderboard.json";

  // Keeps the score when it beats the player's best on the board. False when the file could not
  // be written; the score stays in memory and goes out with the next write.
  static bool Report(const std::string& boardId, const std::string& player, std::int64_t score);
  // Best first.
  static std::vector<LeaderboardRow> Rows(const std::string& boardId);
  static std::vector<std::string> Boards();
  // Drops what is in memory; the file is read again on next use.
  static void Forget();
};

}  // namespace games_service
