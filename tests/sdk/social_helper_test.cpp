#include "sdk/device/social_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "packages/games_service/leaderboard_screen.h"
#include "packages/games_service/leaderboard_store.h"
#include "tests/sdk/sdk_world.h"

namespace sdktest {
namespace {

using games_service::GamesService;
using games_service::LeaderboardRow;
using sdk::SocialHelper;

constexpr const char* kBoard = "brixel_high_score";

class SocialHelperTest : public SdkWorld {
 protected:
  // Keeps only the lines that begin with "mysdk", in logged order, so exact comparisons are not
  // upset by what the engine or the packages log.
  std::vector<std::string> SdkLines() const {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
      if (line.rfind("mysdk", 0) == 0) out.push_back(line);
    return out;
  }

  SocialHelper* social = Add<SocialHelper>("SocialHelper");
};

TEST_F(SocialHelperTest, LeaderBoardIdIsTheHighScoreBoardForTypeLevelOnly) {
  EXPECT_EQ(social->getLeaderBoardId(sdk::TYPE_LEVEL), kBoard);
  EXPECT_EQ(social->leaderboadIdSubmit, kBoard);
  for (int other : {1, -1, 7}) EXPECT_EQ(social->getLeaderBoardId(static_cast<sdk::LEADER_BOARD_TYPE>(other)), "");
}

// The service answers at once here, but the answer reaches the helper only in the next frame's
// drain, so requests made in one frame all meet the sign-in in progress.
TEST_F(SocialHelperTest, SignInStatesAndThePendingAction) {
  enum Op { Frame = -1, Show = -2 };  // any other value: submit that score
  struct Case {
    const char* name;
    int loginOk;  // "mem_login_gg_ok" before
    bool signInSucceeds;
    std::vector<int> ops;
    int signIns;
    std::vector<LeaderboardRow> board;
    bool shown;
    int state;
  };
  const Case cases[] = {
      {"no sign-in of its own while mem_login_gg_ok is 0", 0, true, {300, Frame}, 0, {}, false, 0},
      {"with mem_login_gg_ok 1 a submit signs in, then submits", 1, true, {300, Frame}, 1, {{"You", 300}}, false, 1},
      {"two submits during sign-in submit only the second", 1, true, {300, 200, Frame}, 1, {{"You", 200}}, false, 1},
      {"submit then show during sign-in submits, then shows", 1, true, {300, Show, Frame}, 1, {{"You", 300}}, true, 1},
      {"a score kept while signed out goes with the sign-in a show starts",
       0,
       true,
       {1374, Show, Frame},
       1,
       {{"You", 1374}},
       true,
       1},
      {"a show signs in whatever mem_login_gg_ok says", 0, true, {Show, Frame}, 1, {}, true, 1},
      {"once signed in, requests run at once", 0, true, {Show, Frame, 500}, 1, {{"You", 500}}, true, 1},
      {"no second sign-in after a failure", 1, false, {Show, Frame, 300, Show, Frame}, 1, {}, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.Join(games_service::LeaderboardStore::kFileName));
    GamesService::Reset();
    games_service::ServiceControl::SetSynchronous(true);
    games_service::ServiceControl::SetSignInSucceeds(c.signInSucceeds);
    engine::Preferences::SetInt(SocialHelper::kLoginOkKey, c.loginOk);
    world.Destroy(social->node());
    social = Add<SocialHelper>("SocialHelper");

    for (int op : c.ops) {
      if (op == Frame)
        Steps(1);
      else if (op == Show)
        social->showLeaderBoard();
      else
        social->submitScore(sdk::TYPE_LEVEL, op);
    }
    EXPECT_EQ(GamesService::SignInAttempts(), c.signIns);
    EXPECT_EQ(games_service::LeaderboardStore::Rows(kBoard), c.board);
    EXPECT_EQ(games_service::LeaderboardScreen::IsShown(), c.shown);
    const auto show = std::find(c.ops.begin(), c.ops.end(), Show);
    if (c.shown && std::any_of(c.ops.begin(), show, [](int op) { return op >= 0; })) {
      // A score asked for before the screen is on it when it opens.
      const auto& shown = games_service::LeaderboardScreen::View().boards;
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].rows, c.board);
    }
    EXPECT_EQ(social->stateAuthent, c.state);
    EXPECT_EQ(engine::Preferences::GetInt(SocialHelper::kLoginOkKey), c.state == 1 ? 1 : c.loginOk);
  }
}

TEST_F(SocialHelperTest, ASubmitWithoutSignInKeepsTheScorePending) {
  social->submitScore(sdk::TYPE_LEVEL, 1234);
  Steps(1);
  EXPECT_EQ(social->flagAuthent, SocialHelper::kSubmitScore);
  EXPECT_EQ(social->pointtoSubmit, 1234);
  EXPECT_EQ(SdkLines(),
            (std::vector<std::string>{"mysdk: social submitScore1", "mysdk: social submitScore2", "mysdk: social submitScore3"}));
}

TEST_F(SocialHelperTest, TheSubmitRoadLogsEveryStep) {
  engine::Preferences::SetInt(SocialHelper::kLoginOkKey, 1);
  social->submitScore(sdk::TYPE_LEVEL, 42);
  Steps(1);
  EXPECT_EQ(SdkLines(),
            (std::vector<std::string>{"mysdk: social submitScore1", "mysdk: social submitScore2", "mysdk: social submitScore3",
                                      "mysdk: social submitScore4", "mysdk: authentSocial 1", "mysdk: authentSocial = True",
                                      "mysdk: social _submitScore", "mysdk: social _submitScore True"}));
  EXPECT_EQ(social->flagAuthent, SocialHelper::kNoAction);
}

// The action is set by hand because authentSocial is called directly, with a callback. Its four
// arguments are joined with "|", so "0|||" means code 0 and three empty strings, and the single
// entry proves one call.
TEST_F(SocialHelperTest, AFailedSignInDropsThePendingActionAndTellsTheCaller) {
  games_service::ServiceControl::SetSignInSucceeds(false);
  std::vector<std::string> told;
  social->flagAuthent = SocialHelper::kShowLeaderBoard;
  social->authentSocial([&](std::int32_t code, std::string a, std::string b, std::string c) {
    told.push_back(std::to_string(code) + "|" + a + "|" + b + "|" + c);
  });
  EXPECT_EQ(social->stateAuthent, SocialHelper::kSigningIn);
  Steps(1);
  EXPECT_EQ(told, (std::vector<std::string>{"0|||"}));
  EXPECT_EQ(social->stateAuthent, SocialHelper::kFailed);
  EXPECT_EQ(social->flagAuthent, SocialHelper::kNoAction);
  EXPECT_EQ(log.Count("mysdk: authentSocial = False"), 1u);
  EXPECT_FALSE(games_service::LeaderboardScreen::IsShown());
}

// The answer is already queued when the node is destroyed, so the next drain runs with the helper
// gone and must neither log the success nor open the screen.
TEST_F(SocialHelperTest, AnAnswerForAHelperThatIsGoneIsDropped) {
  social->showLeaderBoard();
  world.Destroy(social->node());
  Steps(1);
  EXPECT_EQ(log.Count("mysdk: authentSocial = True"), 0u);
  EXPECT_FALSE(games_service::LeaderboardScreen::IsShown());
}

}  // namespace
}  // namespace sdktest
