// The desktop games service keeps its leaderboards in a file of the data folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "packages/games_service/leaderboard_store.h"
#include "tests/fuzz/fuzz_data_folder.h"

using games_service::LeaderboardStore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile(LeaderboardStore::kFileName, data, size);
  LeaderboardStore::Forget();
  // Every board reads best first, and a new best is kept.
  for (const std::string& id : LeaderboardStore::Boards()) {
    const auto rows = LeaderboardStore::Rows(id);
    for (std::size_t i = 1; i < rows.size(); ++i)
      if (rows[i - 1].score < rows[i].score) __builtin_trap();
  }
  LeaderboardStore::Report("fuzz", "You", 7);
  const auto rows = LeaderboardStore::Rows("fuzz");
  bool kept = false;
  for (const auto& row : rows) kept |= row.player == "You" && row.score >= 7;
  if (!kept) __builtin_trap();
  return 0;
}
