#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/preferences.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

class PreferencesThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override { Preferences::Open(path); }
  void TearDown() override { Preferences::Close(); }

  TempDir dir;
  std::string path = dir.Join("prefs.db");
};

TEST_F(PreferencesThreadsTest, SetsFromSeveralThreadsAllLand) {
  constexpr int kThreads = 4;
  constexpr int kSets = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kSets; ++i) {
        Preferences::SetInt("t" + std::to_string(t) + "." + std::to_string(i), i);
        Preferences::SetInt("shared", Preferences::GetInt("shared") + 1);
      }
    });
  for (auto& th : threads) th.join();

  for (bool reopened : {false, true}) {
    if (reopened) Preferences::Open(path);
    for (int t = 0; t < kThreads; ++t)
      for (int i = 0; i < kSets; ++i) ASSERT_EQ(Preferences::GetInt("t" + std::to_string(t) + "." + std::to_string(i), -1), i);
    EXPECT_GT(Preferences::GetInt("shared"), 0);
  }
}

// A burst of sets outruns the background checkpoints (how far depends on the machine's load: the
// burst goes on until the log passes 4 MB); once they catch up, the next set starts the log over
// and cuts it back.
TEST_F(PreferencesThreadsTest, TheLogIsCheckpointedInTheBackground) {
  const std::string log = path + "-wal";
  for (int i = 0; i < 100000 && std::filesystem::file_size(log) <= (4u << 20); ++i) Preferences::SetInt("Score", i);
  ASSERT_GT(std::filesystem::file_size(log), 4u << 20) << "the checkpoints kept up with every set";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int i = 0; std::filesystem::file_size(log) > (1u << 20); ++i) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the log never started over";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Preferences::SetInt("Score", 10000 + i);
  }
  const int last = Preferences::GetInt("Score");
  Preferences::Open(path);
  EXPECT_EQ(Preferences::GetInt("Score"), last);
}

}  // namespace
}  // namespace engine
