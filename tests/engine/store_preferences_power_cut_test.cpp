// The preference store through a VFS that records every file operation, cut at each one in turn
// under every outcome a flash file system allows for unsynced data: the store always opens whole,
// with the values of one moment of its history, and never with less than its background
// checkpoints had put on the storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "tests/support/power_cut_storage.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using Values = std::array<int, 3>;  // the changes bought with a video, the bar in tenths, a mission

Values Read() {
  return {Preferences::GetInt("NumberOfBlockChanges", -1),
          static_cast<int>(std::lround(Preferences::GetFloat("FillChangBlock", -1) * 10)), Preferences::GetInt("Mission_3", -1)};
}

// Waits, at most a while, for the store's thread to sync the database once more.
bool SyncedAgain(const power_cut::Storage& storage, std::size_t before) {
  for (int i = 0; i < 2000 && storage.Syncs(Preferences::kFileName) <= before; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return storage.Syncs(Preferences::kFileName) > before;
}

TEST(PreferencesPowerCut, EveryCutOpensAWholeStoreAtOneMomentOfItsHistory) {
  TempDir played;
  const std::string path = played.Join(Preferences::kFileName);
  Preferences::Open(path);
  Preferences::SetInt("NumberOfBlockChanges", 0);
  Preferences::SetFloat("FillChangBlock", 0);
  Preferences::SetInt("Mission_3", 0);
  Preferences::Close();

  power_cut::Storage storage(played.Path(), {});
  storage.MakeSqliteDefault();
  Preferences::Open(path);
  std::vector<Values> history{Read()};
  std::vector<std::size_t> durableAt{0};  // the operation after which each moment was on the storage
  for (int round = 1; round <= 3; ++round) {
    const auto set = [&](auto write) {
      const std::size_t syncs = storage.Syncs(Preferences::kFileName);
      write();
      history.push_back(Read());
      ASSERT_TRUE(SyncedAgain(storage, syncs)) << "no checkpoint after a set";
      durableAt.push_back(storage.Operations());
    };
    set([&] { Preferences::SetInt("NumberOfBlockChanges", round); });
    set([&] { Preferences::SetFloat("FillChangBlock", round / 10.f); });
    set([&] { Preferences::SetInt("Mission_3", round * 2); });
  }
  storage.Stop();
  Preferences::Close();
  storage.DropSqliteVfs();
  ASSERT_FALSE(HasFatalFailure());

  std::set<power_cut::Folder> tried;
  LogCapture log;
  for (std::size_t cut = 0; cut <= storage.Operations(); ++cut) {
    std::size_t atLeast = 0;
    while (atLeast + 1 < durableAt.size() && durableAt[atLeast + 1] <= cut) ++atLeast;
    for (const power_cut::Outcome outcome : power_cut::kOutcomes) {
      const power_cut::Folder files = storage.Survivors(cut, outcome);
      if (!tried.insert(files).second) continue;
      TempDir after;
      for (const auto& [name, content] : files) WriteRaw(after.Join(name), content);
      Preferences::Open(after.Join(Preferences::kFileName));
      const Values found = Read();
      Preferences::Close();
      const std::string where = "cut before operation " + std::to_string(cut) + ", names " +
                                std::to_string(static_cast<int>(outcome.names)) + ", data " +
                                std::to_string(static_cast<int>(outcome.data));
      const auto at = std::find(history.begin(), history.end(), found);
      ASSERT_NE(at, history.end()) << where << ": " << found[0] << " " << found[1] << " " << found[2];
      EXPECT_GE(static_cast<std::size_t>(at - history.begin()), atLeast) << where << ": a synced set was lost";
      EXPECT_FALSE(std::filesystem::exists(after.Join(std::string(Preferences::kFileName) + ".corrupt"))) << where;
    }
  }
  EXPECT_FALSE(log.Contains("damaged"));
}

}  // namespace
}  // namespace engine
