/*
 * Drives the games service from sign-in through score reports to the leaderboard screen. The calls
 * have an order: initialise, activate, authenticate, then report or show; signing in before
 * initialisation and reporting or showing before sign-in are refused. Scores go to a JSON file in
 * the data folder through a store that can be told to forget what it holds in memory. Service,
 * store and screen are used through static calls, so the fixture resets the service before and
 * after each test.
 */
#include "packages/games_service/games_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "packages/games_service/leaderboard_screen.h"
#include "packages/games_service/leaderboard_store.h"
#include "packages/games_service/service_settings.h"
#include "tests/support/temp_dir.h"

namespace games_service {
namespace {

class GamesServiceTest : public ::testing::Test {
 protected:
  GamesServiceTest() {
    engine::DataFolder::Set(dir.Path());
    GamesService::Reset();
    // Set after the reset so that the reset cannot undo it. The helpers below need it: their
    // callbacks write to a local variable and must run before the call returns.
    ServiceControl::SetSynchronous(true);
  }
  ~GamesServiceTest() override { GamesService::Reset(); }

  // Signs in and returns the outcome the callback gave.
  bool SignIn() {
    GamesService::Initialize();
    GamesService::Activate();
    // Starts as false, so a callback that never comes counts as a failure.
    bool outcome = false;
    GamesService::Authenticate([&](bool success) { outcome = success; });
    return outcome;
  }
  bool Report(std::int64_t score, const std::string& board = "high") {
    bool outcome = false;
    GamesService::ReportScore(score, board, [&](bool success) { outcome = success; });
    return outcome;
  }
  std::string BoardFile() const { return dir.Join(LeaderboardStore::kFileName); }

  TempDir dir;
  engine::LogCapture log;
};

TEST_F(GamesServiceTest, SignInFollowsTheSettingsFile) {
  for (bool succeeds : {true, false}) {
    GamesService::Reset();
    ServiceControl::SetSynchronous(true);
    WriteRaw(dir.Join(ServiceControl::kFileName), succeeds ? R"({"sign_in_succeeds": true})" : R"({"sign_in_succeeds": false})");
    EXPECT_EQ(SignIn(), succeeds);
    EXPECT_EQ(GamesService::IsAuthenticated(), succeeds);
  }
}

TEST_F(GamesServiceTest, SignInBeforeInitialisationFails) {
  // Starts as true, so only a callback that reports failure can turn it to false.
  bool outcome = true;
  GamesService::Authenticate([&](bool success) { outcome = success; });
  EXPECT_FALSE(outcome);
  EXPECT_FALSE(GamesService::IsAuthenticated());
}

TEST_F(GamesServiceTest, ReportsNeedASignedInPlayerAndABoard) {
  EXPECT_FALSE(Report(10));
  ASSERT_TRUE(SignIn());
  EXPECT_FALSE(Report(10, ""));
  // The refused reports did not even create the file.
  EXPECT_FALSE(std::filesystem::exists(BoardFile()));
}

TEST_F(GamesServiceTest, TheBestScoreOfEachPlayerIsKeptInTheFile) {
  // The second row has a number for its player and no score; it is skipped with a log line, and
  // Ann's row survives.
  WriteRaw(BoardFile(), R"({"boards": {"high": [{"player": "Ann", "score": 900}, {"player": 3}]}})");
  ASSERT_TRUE(SignIn());
  // The 500 after 700 is accepted but does not lower the best score, so the player, listed as
  // "You", stays at 700.
  for (int score : {300, 700, 500}) EXPECT_TRUE(Report(score));
  const std::vector<LeaderboardRow> expected{{"Ann", 900}, {"You", 700}};
  EXPECT_EQ(LeaderboardStore::Rows("high"), expected);
  EXPECT_TRUE(log.Contains("skipped"));

  LeaderboardStore::Forget();  // as a new process would read it
  EXPECT_EQ(LeaderboardStore::Rows("high"), expected);
  EXPECT_FALSE(std::filesystem::exists(BoardFile() + ".tmp"));
}

TEST_F(GamesServiceTest, AnUnreadableBoardFileIsMovedAsideAndTheBoardsStartEmpty) {
  WriteRaw(BoardFile(), "{\"boards\": [");
  ASSERT_TRUE(SignIn());
  EXPECT_TRUE(LeaderboardStore::Rows("high").empty());
  EXPECT_EQ(ReadRaw(BoardFile() + ".corrupt"), "{\"boards\": [");
  // Moving the bad file aside leaves the board usable, so a new report succeeds.
  EXPECT_TRUE(Report(40));
  EXPECT_EQ(LeaderboardStore::Rows("high"), (std::vector<LeaderboardRow>{{"You", 40}}));
}

TEST_F(GamesServiceTest, TheScreenListsTheBestScoresOfASignedInPlayer) {
  int changes = 0;
  LeaderboardScreen::SetChangeHandler([&] { ++changes; });
  GamesService::ShowLeaderboardUI();
  EXPECT_FALSE(LeaderboardScreen::IsShown());

  ASSERT_TRUE(SignIn());
  // Goes straight to the store to enter twelve players, P0 with 0 up to P11 with 110. The screen
  // keeps the best ten, from P11 down to P2 with 20, and leaves out P1 and P0.
  for (int i = 0; i < 12; ++i) LeaderboardStore::Report("high", "P" + std::to_string(i), i * 10);
  GamesService::ShowLeaderboardUI();
  ASSERT_TRUE(LeaderboardScreen::IsShown());
  const LeaderboardView& view = LeaderboardScreen::View();
  ASSERT_EQ(view.boards.size(), 1u);
  ASSERT_EQ(view.boards[0].rows.size(), LeaderboardScreen::kRowsShown);
  EXPECT_EQ(view.boards[0].rows.front(), (LeaderboardRow{"P11", 110}));
  EXPECT_EQ(view.boards[0].rows.back(), (LeaderboardRow{"P2", 20}));

  LeaderboardScreen::Hide();
  EXPECT_FALSE(LeaderboardScreen::IsShown());
  // One change for showing and one for hiding; the refused attempt before sign-in reported none.
  EXPECT_EQ(changes, 2);
  LeaderboardScreen::SetChangeHandler(nullptr);
}

}  // namespace
}  // namespace games_service
