// The missions on the real game screen: the controller has its lists from the first frame, the
// top bar's button opens the list, its arrows turn pages, the close button shuts it, and a
// completed mission's pop-up slides down and away again; the game's hooks, rewarded videos among
// them, advance the counters.
#include "tests/e2e/game_scene_fixture.h"

#include <algorithm>
#include <functional>

#include "engine/gfx/screen_image.h"
#include "engine/gfx/text_label.h"
#include "engine/input/clickable.h"
#include "engine/input/scroll_view.h"
#include "engine/scene/node.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "game/board/block_controller.h"
#include "game/board/block_spawner.h"
#include "game/flow/change_btn.h"
#include "game/flow/change_controller.h"
#include "game/flow/score_manager.h"
#include "game/missions/achievement.h"
#include "game/missions/achievement_ctrl.h"
#include "game/missions/mission.h"
#include "game/missions/mission_log.h"
#include "packages/adnet_shared/ad_screen.h"
#include "sdk/ads/ads_helper.h"
#include "tests/e2e/ad_fill.h"

namespace {

using namespace e2e;

// Runs the mission list and its pop-up in the launched scene, tapping the real buttons and
// counting frames wherever an animation or routine must run.
class MissionsScreen : public GameScene {
 protected:
  // Returns null for an unknown path. Inside this class the unqualified name Node is this method,
  // so the type has to be written engine::Node.
  engine::Node* Node(const std::string& path) const { return world->FindNode(path); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
};

TEST_F(MissionsScreen, TheListOpensFromTheTopBarAndTurnsItsPages) {
  Launch();  // the first run: the tutorial keeps the top bar covered
  world->Step();
  Launch();
  world->Step();
  auto* ctrl = Find<game::AchievementCtrl>();
  ASSERT_TRUE(ctrl && ctrl->AchievementData) << "the shipped ladder loads on the first frame";
  const std::size_t n = ctrl->AchievementData->Count();
  EXPECT_EQ(ctrl->MissionRewardAds.size() + ctrl->MissionScore.size() + ctrl->MissionStar.size() + ctrl->MissionChange.size(), n);
  EXPECT_TRUE(engine::Files::Exists(data.Join("Achievement.json")));
  RunUntilOpen();

  engine::Node* panel = Node("Gameplay/MissionsCanvas/MissionsPanel");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->ActiveSelf());
  Tap(Node("Gameplay/Content/TopPanel/MissionsButton")->WorldPosition());
  ASSERT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(ctrl->_conten->ChildCount(), n);

  auto* scroll = panel->GetComponentInChildren<engine::ScrollView>();
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->pageCount, 2);
  Tap(Node("Gameplay/MissionsCanvas/MissionsPanel/Card/Pager/Next")->WorldPosition());
  EXPECT_EQ(scroll->CurrentPage(), 1);
  Tap(Node("Gameplay/MissionsCanvas/MissionsPanel/Card/Close")->WorldPosition());
  EXPECT_TRUE(panel->ActiveSelf()) << "it closes with the panels' exit";
  StepFor(0.3);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(MissionsScreen, AMissionCompletingShowsThePopUpThatSlidesAwayAgain) {
  Launch();
  world->Step();
  auto* ctrl = Find<game::AchievementCtrl>();
  auto* log = Find<game::MissionLog>();
  ASSERT_TRUE(ctrl && log);
  // Called directly, without playing for the points; the pop-up must be active and carry the name
  // before another frame runs.
  ctrl->CheckMission(ctrl->MissionScore, 600, log);
  ASSERT_TRUE(log->node()->ActiveSelf());
  EXPECT_EQ(log->_name->text, "Warm Up");
  Frames(40);
  EXPECT_NEAR(log->node()->localPosition.y, log->restY, 1) << "slid in";
  // By the end of these, 280 frames have passed since the check, enough for the pop-up to rest,
  // slide out, switch itself off and drop its gift children.
  Frames(240);
  EXPECT_FALSE(log->node()->ActiveSelf());
  EXPECT_EQ(log->node()->localPosition.y, game::MissionLog::kHiddenY);
  EXPECT_EQ(log->_gift->ChildCount(), 0u);
}

// The three counters reach their missions through the game's own hooks on the real screen.
TEST_F(MissionsScreen, TheGameHooksCompleteTheirMissions) {
  // One counter: key is the preference holding it, before the value stored ahead of the hook, and
  // name the mission expected to complete. For example, Mission_2 starts at 24 and UpdateFill(1)
  // must complete Stargazer.
  struct Case {
    const char* name;
    const char* key;
    int before;
    std::function<void(engine::World&)> hook;
  };
  const Case cases[] = {
      {"Quick Swap", "Mission_3", 4, [](engine::World& w) { w.FindObject<game::ChangeController>(true)->GetGift(); }},
      {"Stargazer", "Mission_2", 24,
       [](engine::World& w) {
         auto* bar = w.FindObject<game::ChangeBtn>(true);
         bar->StartRoutine(bar->UpdateFill(1));
       }},
      {"Warm Up", "Mission_1", 0,
       [](engine::World& w) {
         auto* score = w.FindObject<game::ScoreManager>(true);
         score->StartRoutine(score->LerpScore(score->Score + 520));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch();
    RunUntilOpen();
    engine::Preferences::SetInt(c.key, c.before);
    c.hook(*world);
    // Two of the hooks only start a routine, so frames must pass before the mission can complete.
    Frames(30);
    auto* ctrl = Find<game::AchievementCtrl>();
    const auto& names = ctrl->AchievementData->Name;
    // Name and IsComplete are parallel, so the index found in one is used in the other. A missing
    // name gives names.size(), which the assertion stops before IsComplete is read.
    const auto at = std::find(names.begin(), names.end(), std::string(c.name)) - names.begin();
    ASSERT_LT(static_cast<std::size_t>(at), names.size());
    EXPECT_TRUE(ctrl->AchievementData->IsComplete[at]);
    EXPECT_EQ(Find<game::MissionLog>()->_name->text, c.name);
  }
}

// "Quick Swap" (five changes) complete and its reward piece in use: the piece is in the spawn pool
// before a launch's first tray, so a saved tray keeps it and a fresh tray can draw it.
class RewardPieceInUse : public MissionsScreen {
 protected:
  void SetUp() override {
    MissionsScreen::SetUp();
    engine::Files::WriteAllText(data.Join("Achievement.json"),
                                R"({"Id":[3],"Name":["Quick Swap"],)"
                                R"("Info":["Use 5 piece changes|5"],"Gift":["Reward_7"],"IsComplete":[true],)"
                                R"("IsUserBlock":[true],"IsGet":[true]})");
    engine::Preferences::Open(data.Join("prefs.db"));
    engine::Preferences::SetInt("Mission_3", 5);
    engine::Preferences::SetInt("Score", 100000);  // the whole pool is drawn from
    engine::Preferences::Close();
  }
};

TEST_F(RewardPieceInUse, ASavedTrayKeepsItAcrossARestart) {
  LaunchSavedGame({}, {18, -1, -1});
  RunUntilOpen();
  ASSERT_TRUE(Slot(0)->Block);
  EXPECT_EQ(Slot(0)->Block->name, "Reward_7(Clone)");
  EXPECT_EQ(Find<game::BlockSpawner>()->LisBlock[0], 18);
}

TEST_F(RewardPieceInUse, TheFirstTrayOfALaunchCanHoldIt) {
  bool drawn = false;
  for (std::uint64_t seed = 1; seed <= 40 && !drawn; ++seed) {
    LaunchSavedGame({}, {-1, -1, -1}, {0, 0, 0}, seed);
    RunUntilOpen();
    for (int i = 0; i < 3; ++i) drawn |= Slot(i)->Block && Slot(i)->Block->name == "Reward_7(Clone)";
  }
  EXPECT_TRUE(drawn) << "one piece in 19 is the reward piece";
}

// Every rewarded video watched to its reward counts towards the rewarded-video missions, whatever
// it was watched for; a skipped one does not.
TEST_F(MissionsScreen, ARewardedVideoWatchedToItsRewardCountsTowardsItsMissions) {
  enum Offer { kChange, kBomb };
  struct Case {
    const char* name;
    Offer offer;
    bool watched;
    int counted;
  };
  const Case cases[] = {
      {"a piece change", kChange, true, 3},
      {"a bomb", kBomb, true, 3},
      {"a skipped video", kChange, false, 2},
  };
  SetVideoFill(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshInstall();
    engine::Preferences::Open(data.Join("prefs.db"));
    engine::Preferences::SetInt("Mission_0", 2);  // "Supporter" asks for 3
    engine::Preferences::Close();
    LaunchSavedGame({}, {3, 4, 5});
    RunUntilOpen();
    sdk::AdsHelper::Instance()->loadGift4ThisTurn();
    world->Step();
    if (c.offer == kChange) {
      Tap(Find<game::ChangeBtn>()->node()->WorldPosition());
      StepFor(0.5);
      Tap(Find<game::ChangeController>()->_rewardObjs->FindChild("Card/Watch")->WorldPosition());
    } else {
      Slot(0)->Block->GetComponent<game::BlockController>()->IsBomb = true;
      Tap(Slot(0)->node()->WorldPosition());
    }
    StepFor(0.5);
    ASSERT_TRUE(adnet::AdScreen::Overlay()) << "the video is on";
    adnet::AdScreen::EndOverlay(c.watched);
    Frames(3);
    EXPECT_EQ(engine::Preferences::GetInt("Mission_0"), c.counted);
    auto* ctrl = Find<game::AchievementCtrl>();
    const auto& names = ctrl->AchievementData->Name;
    const auto at = std::find(names.begin(), names.end(), "Supporter") - names.begin();
    EXPECT_EQ(ctrl->AchievementData->IsComplete[at], c.counted == 3);
    EXPECT_EQ(Find<game::MissionLog>()->_name->text == "Supporter", c.counted == 3);
  }
  SetVideoFill(90);
}

// A bad progress counter or a threshold of 0 keeps the row's figure within 0..100 %.
TEST_F(MissionsScreen, ARowsProgressFigureStaysInRangeForABadCounter) {
  struct Case {
    const char* info;
    int counter;
  };
  const Case cases[] = {{"Watch nothing|0", -2}, {"Watch 8 reward videos|8", -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info);
    FreshInstall();
    game::Achievement one;
    one.Append(game::Achievement{{0}, {"Odd"}, {c.info}, {"Reward_2"}, {false}, {false}, {true}}, 0);
    engine::Files::WriteAllText(data.Join("Achievement.json"), game::WriteAchievementText(one));
    engine::Preferences::Open(data.Join("prefs.db"));
    engine::Preferences::SetInt("StartRunGame", 1);
    engine::Preferences::SetInt("Mission_0", c.counter);
    engine::Preferences::Close();
    Launch();
    world->Step();
    const auto* row = Find<game::AchievementCtrl>()->_conten->Child(0)->GetComponent<game::Mission>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->_fillText->text, "0%");
    EXPECT_EQ(row->_fill->fillAmount, 0.f);
  }
}

}  // namespace
