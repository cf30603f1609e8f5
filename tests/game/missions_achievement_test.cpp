// Missions: the record file and its bad forms, the sort at start, the completion check with its
// pop-up, the rows' progress and use button, and the reward piece in the spawn pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/text_label.h"
#include "engine/store/files.h"
#include "engine/store/moved_aside.h"
#include "engine/store/preferences.h"
#include "game/board/block_controller.h"
#include "game/board/block_spawner.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_wiring.h"
#include "game/flow/prepare_button.h"
#include "game/missions/achievement.h"
#include "game/missions/achievement_ctrl.h"
#include "game/missions/grid_layout.h"
#include "game/missions/mission.h"
#include "game/missions/mission_log.h"
#include "tests/game/game_data_fixture.h"

namespace {

using namespace engine;
using namespace game;

// One mission written as a row. The defaults describe an open mission that was already seen; seen
// has to be true for that, because the start drops an entry that is neither complete nor seen.
struct Entry {
  int id;
  std::string name, info, gift = "Reward_1";
  bool complete = false, inPool = false, seen = true;
};

// Turns the rows into the parallel arrays of the record: index i in all seven arrays is one
// mission. A new field needs its push here too, since a record with arrays of different lengths is
// rejected as unusable.
std::string RecordText(const std::vector<Entry>& entries) {
  Achievement a;
  for (const Entry& e : entries) {
    a.Id.push_back(e.id), a.Name.push_back(e.name), a.Info.push_back(e.info), a.Gift.push_back(e.gift);
    a.IsComplete.push_back(e.complete), a.IsUserBlock.push_back(e.inPool), a.IsGet.push_back(e.seen);
  }
  return WriteAchievementText(a);
}

// A piece of one block; reward pieces are named like their templates.
Template Piece(const std::string& name) {
  return {name, [](Node& root) {
            root.AddComponent<BlockController>();
            root.world().CreateNode("Block", &root)->AddComponent<SpriteRenderer>();
          }};
}

// The sprites are captured by value because the builder runs later, when a row is made from the
// template, and the parameters are gone by then. The percent label sits under the bar and the
// button label under the button, so hiding either parent hides its label with it.
Template RowTemplate(SpritePtr inPool, SpritePtr outOfPool) {
  return {"Mission", [=](Node& root) {
            World& w = root.world();
            auto* row = root.AddComponent<Mission>();
            row->_name = w.CreateNode("Name", &root)->AddComponent<TextLabel>();
            row->_info = w.CreateNode("Info", &root)->AddComponent<TextLabel>();
            Node* bar = w.CreateNode("Bar", &root);
            row->_fill = w.CreateNode("Fill", bar)->AddComponent<ScreenImage>();
            row->_fillText = w.CreateNode("Percent", bar)->AddComponent<TextLabel>();
            row->_new = w.CreateNode("New", &root);
            row->_giftParent = w.CreateNode("Gift", &root);
            Node* button = w.CreateNode("Use", &root);
            row->_userBtn = button->AddComponent<ScreenImage>();
            row->_usertxt = w.CreateNode("Label", button)->AddComponent<TextLabel>();
            // Order matters: the first sprite is for a piece in the pool, the second for one
            // outside it.
            row->_sprites = {inPool, outOfPool};
          }};
}

class Missions : public gametest::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    // A fixed seed makes the tray draws in DrawnIn the same on every run.
    world.random.Seed(3);
  }

  void Ship(const std::string& text) { WriteRaw(assets.Join("Brixel/Achievement.json"), text); }
  void Store(const std::string& text) { WriteRaw(data.Join("Achievement.json"), text); }
  // The file on disk, once the writer has finished what it was handed.
  std::string Stored() const {
    engine::Files::Flush();
    return ReadRaw(data.Join("Achievement.json"));
  }
  Achievement StoredRecord() const {
    Achievement a;
    std::string error;
    EXPECT_TRUE(ParseAchievementText(Stored(), a, error)) << error;
    return a;
  }

  // The scene: a spawner with 18 regular pieces and three slots, the reward templates, the
  // controller with its list, the pop-up. The controller starts on the next frame.
  void Start() {
    Node* root = world.CreateNode("Gameplay");
    world.BeginBatch();
    spawner = world.CreateNode("Spawner", root)->AddComponent<BlockSpawner>();
    for (int i = 0; i < 18; ++i) spawner->_block.push_back(Piece("Piece" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) {
      auto* slot = world.CreateNode("Slot", root)->AddComponent<UI::PrepareButton>();
      slot->BlockParent = world.CreateNode("Parent", slot->node());
      spawner->_prepareButtons[i] = slot;
    }
    for (int k = 1; k <= 8; ++k)
      world.templates.Register("Brixel/Block Achievement/Reward_" + std::to_string(k), Piece("Reward_" + std::to_string(k)));
    ctrl = world.CreateNode("AchievementCtrl", root)->AddComponent<AchievementCtrl>();
    ctrl->Mission = RowTemplate(inPoolSprite, outOfPoolSprite);
    Node* content = world.CreateNode("Content", root);
    content->AddComponent<GridLayout>();
    ctrl->_conten = content;
    log = world.CreateNode("MissionLog", root)->AddComponent<MissionLog>();
    log->_name = world.CreateNode("Name", log->node())->AddComponent<TextLabel>();
    log->_info = world.CreateNode("Info", log->node())->AddComponent<TextLabel>();
    log->_gift = world.CreateNode("Gift", log->node());
    log->node()->SetActive(false);
    WireGame({.spawner = spawner, .missions = ctrl, .missionLog = log});
    world.EndBatch();
    world.Step();
  }

  // Child i of the list shows entry i of the sorted record, not entry i of the text a test wrote.
  // The row must exist, as nothing here checks for null.
  Mission& Row(int i) const { return *ctrl->_conten->Child(i)->GetComponent<Mission>(); }
  // Raises the stored progress by one and returns it for CheckMission. Both are needed: the check
  // compares the number it is passed, while the rows show the stored one.
  int Advance(int kind) {
    const int progress = AchievementCtrl::Progress(kind) + 1;
    Preferences::SetInt(AchievementCtrl::ProgressKey(kind), progress);
    return progress;
  }
  bool InPool(const std::string& name) const {
    for (const Template& t : spawner->_block)
      if (t.name == name) return true;
    return false;
  }
  // Whether any of `trays` fresh trays drawn from the whole pool holds the piece.
  bool DrawnIn(int trays, const std::string& name) {
    // Each pass clears the slots and sets their indices to -1, meaning no piece, so that the
    // spawner fills a fresh tray. Sixty trays of three slots give up to 180 draws, which makes
    // missing a piece of the pool very unlikely. The last tray stays in place afterwards.
    Preferences::SetInt("Score", 100000);
    for (int i = 0; i < trays; ++i) {
      spawner->RemoveBlock();
      spawner->LisBlock = {-1, -1, -1};
      spawner->SpawnerBlock();
      for (const auto& slot : spawner->_prepareButtons)
        if (slot->Block && slot->Block->name == name + "(Clone)") return true;
    }
    return false;
  }

  World world;
  // Two separate sprites, because the tests tell the button's states apart by comparing pointers.
  SpritePtr inPoolSprite = MakeSprite("on", Image(1, 1)), outOfPoolSprite = MakeSprite("off", Image(1, 1));
  // Set by Start and owned by the world. A second Start overwrites them, so pointers and rows
  // taken from an earlier scene must not be used after it.
  BlockSpawner* spawner = nullptr;
  AchievementCtrl* ctrl = nullptr;
  MissionLog* log = nullptr;
};

TEST_F(Missions, TheFifthChangeModeCompletesAChangeMissionOfThreshold5) {
  Ship(RecordText({{kMissionChange, "Quick Swap", "Use 5 piece changes|5", "Reward_7"}}));
  Start();
  ASSERT_EQ(ctrl->MissionChange, std::vector<int>{0});
  // Passes 1, 2, 3 and 4, all below the threshold of 5. The next call passes 5, which shows that
  // reaching the threshold is enough.
  for (int change = 1; change <= 4; ++change) ctrl->CheckMission(ctrl->MissionChange, Advance(kMissionChange), log);
  EXPECT_FALSE(ctrl->AchievementData->IsComplete[0]);
  EXPECT_FALSE(log->node()->ActiveSelf());

  ctrl->CheckMission(ctrl->MissionChange, Advance(kMissionChange), log);
  EXPECT_TRUE(ctrl->AchievementData->IsComplete[0]);
  EXPECT_FALSE(ctrl->AchievementData->IsGet[0]) << "a change mission completes as new";
  EXPECT_TRUE(StoredRecord().IsComplete[0]) << "saved at once";
  ASSERT_TRUE(log->node()->ActiveSelf());
  EXPECT_EQ(log->_name->text, "Quick Swap");
  EXPECT_EQ(log->_info->text, "Use 5 piece changes");
  ASSERT_EQ(log->_gift->ChildCount(), 1u);
  EXPECT_EQ(log->_gift->Child(0)->name, "Reward_7(Clone)");

  // Builds the rows from the changed record; completing a mission does not by itself turn its bar
  // into the button.
  ctrl->GetAchievement();  // as the next start does
  Mission& row = Row(0);
  EXPECT_TRUE(row._userBtn->node()->ActiveSelf()) << "the use button, not a full bar";
  EXPECT_FALSE(row._fill->node()->Parent()->ActiveSelf());
  // Label and sprite follow the pool flag: "Used" while the piece is outside the pool, "UnUsed"
  // while it is in.
  EXPECT_EQ(row._usertxt->text, "Used");
  EXPECT_EQ(row._userBtn->sprite, outOfPoolSprite);
}

// Completion sets IsGet by mission kind: a star mission counts as seen at once, a score mission
// stays new until its button is used. That flag decides both the sort position and the "new" mark.
TEST_F(Missions, AStarMissionCompletesSeenAScoreMissionNew) {
  Ship(RecordText({{kMissionStar, "Stargazer", "Collect stars|3"}, {kMissionScore, "Warm Up", "Score 500|500"}}));
  Start();
  Preferences::SetInt("Mission_2", 3);
  Preferences::SetInt("Mission_1", 620);
  ctrl->CheckMission(ctrl->MissionStar, 3, log);
  ctrl->CheckMission(ctrl->MissionScore, 620, log);
  EXPECT_TRUE(ctrl->AchievementData->IsGet[0]);
  EXPECT_FALSE(ctrl->AchievementData->IsGet[1]);

  ctrl->GetAchievement();  // the new score mission sorts first
  EXPECT_EQ(ctrl->AchievementData->Name, (std::vector<std::string>{"Warm Up", "Stargazer"}));
  EXPECT_TRUE(Row(0)._new->ActiveSelf());
  EXPECT_FALSE(Row(1)._new->ActiveSelf());
}

TEST_F(Missions, ARowShowsProgressAsAWholePercentAndABar) {
  struct Case {
    int progress, threshold;
    std::string text;
    float fill;
  };
  const std::vector<Case> cases = {{3, 8, "37%", 0.375f}, {0, 20, "0%", 0.f}, {1, 3, "33%", 1.f / 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Preferences::SetInt("Mission_3", c.progress);
    Ship(RecordText({{kMissionChange, "Swap", "Swap|" + std::to_string(c.threshold)}}));
    engine::Files::Remove(data.Join("Achievement.json"));
    world.Destroy(world.FindNode("Gameplay"));
    Start();
    Mission& row = Row(0);
    EXPECT_EQ(row._fillText->text, c.text);
    EXPECT_FLOAT_EQ(row._fill->fillAmount, c.fill);
    EXPECT_TRUE(row._fill->node()->Parent()->ActiveSelf());
    EXPECT_FALSE(row._userBtn->node()->ActiveSelf());
  }
}

TEST_F(Missions, PassingTwoThresholdsAtOnceCompletesBothInOrder) {
  Ship(RecordText({{kMissionScore, "First", "Score 500|500", "Reward_2"},
                   {kMissionScore, "Second", "Score 1000|1000", "Reward_3"},
                   {kMissionScore, "Third", "Score 5000|5000", "Reward_4"}}));
  Start();
  LogCapture lines;
  // One call goes through every open score mission: 1200 reaches 500 and 1000 but not 5000. The
  // pop-up is filled twice, so the second fill has to remove the first reward piece.
  ctrl->CheckMission(ctrl->MissionScore, 1200, log);
  EXPECT_EQ(ctrl->AchievementData->IsComplete, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(StoredRecord().IsComplete, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(log->_name->text, "Second") << "the later one is shown";
  ASSERT_EQ(log->_gift->ChildCount(), 1u) << "the first pop-up's piece is gone";
  EXPECT_EQ(log->_gift->Child(0)->name, "Reward_3(Clone)");

  ctrl->CheckMission(ctrl->MissionScore, 1300, log);
  EXPECT_EQ(log->_name->text, "Second") << "a completed mission does not complete again";
}

TEST_F(Missions, TheStartSortsAndDropsEntriesNeitherCompleteNorSeen) {
  // Above the thresholds of the completed entries and below the 90000 of "Open", so the progress
  // agrees with the flags stored here.
  Preferences::SetInt("Mission_1", 10000);
  Store(RecordText({{kMissionScore, "NotInPool", "s|10", "Reward_1", true, false, true},
                    {kMissionScore, "Lost", "s|20", "Reward_2", false, false, false},
                    {kMissionScore, "Open", "s|90000", "Reward_3", false, false, true},
                    {kMissionScore, "InPool", "s|30", "Reward_4", true, true, true},
                    {kMissionScore, "New", "s|40", "Reward_5", true, false, false}}));
  Start();
  // The order is complete and unseen, complete and in the pool, still open, complete but out of
  // the pool. "Lost" is neither complete nor seen and disappears, from the stored file as well.
  const std::vector<std::string> order{"New", "InPool", "Open", "NotInPool"};
  EXPECT_EQ(ctrl->AchievementData->Name, order);
  EXPECT_EQ(StoredRecord().Name, order);
  // These are indices into the sorted arrays, so they have to be collected after the sort and the
  // drop; older ones would point at other missions.
  EXPECT_EQ(ctrl->MissionScore, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(ctrl->_conten->ChildCount(), 4u);
  // Only the entry flagged as in the pool adds its piece at the start; being complete is not
  // enough.
  EXPECT_TRUE(InPool("Reward_4"));
  EXPECT_FALSE(InPool("Reward_1"));
  EXPECT_FALSE(InPool("Reward_5"));
}

TEST_F(Missions, TheUseButtonSwitchesTheRewardPieceIntoAndOutOfThePool) {
  Preferences::SetInt("Mission_1", 800);
  Store(RecordText({{kMissionScore, "Warm Up", "Score 500|500", "Reward_2", true, false, false}}));
  Start();
  Mission& row = Row(0);
  EXPECT_EQ(spawner->_block.size(), 18u);
  EXPECT_FALSE(DrawnIn(60, "Reward_2"));

  // The first press appends the piece, marks the mission as seen and saves both flags. The second
  // press takes the piece out again, so the pool goes from 18 to 19 and back.
  row.UserBlock();
  EXPECT_EQ(spawner->_block.size(), 19u);
  EXPECT_EQ(spawner->_block.back().name, "Reward_2");
  EXPECT_EQ(row._usertxt->text, "UnUsed");
  EXPECT_EQ(row._userBtn->sprite, inPoolSprite);
  EXPECT_FALSE(row._new->ActiveSelf());
  EXPECT_TRUE(StoredRecord().IsUserBlock[0]);
  EXPECT_TRUE(StoredRecord().IsGet[0]);
  EXPECT_TRUE(DrawnIn(60, "Reward_2")) << "the next trays can draw it";

  row.UserBlock();
  EXPECT_EQ(spawner->_block.size(), 18u);
  EXPECT_EQ(row._usertxt->text, "Used");
  EXPECT_FALSE(StoredRecord().IsUserBlock[0]);
  EXPECT_FALSE(DrawnIn(60, "Reward_2"));
}

// Both entries name the same piece. Only the first is flagged as in the pool, so a row that
// removed its piece merely for being incomplete would undo what the first row added.
TEST_F(Missions, ARewardSharedWithAnIncompleteEntryStaysInThePool) {
  Preferences::SetInt("Mission_1", 800);
  Store(RecordText({{kMissionScore, "Warm Up", "Score 500|500", "Reward_2", true, true, true},
                    {kMissionRewardAds, "Supporter", "Watch 3 videos|3", "Reward_2"}}));
  Start();
  EXPECT_TRUE(InPool("Reward_2")) << "the incomplete row filled later does not take it out";
}

TEST_F(Missions, AnUnusableFileIsMovedAsideAndSeededAgain) {
  const std::string shipped = RecordText({{kMissionScore, "Warm Up", "Score 500|500"}});
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not JSON", "{\"Id\":[1,"},
      {"arrays of different lengths", R"({"Id":[1,2],"Name":["a"],"Info":["a|1"],"Gift":["Reward_1"],)"
                                      R"("IsComplete":[false],"IsUserBlock":[false],"IsGet":[true]})"},
      {"a member of the wrong type", R"({"Id":["1"],"Name":["a"],"Info":["a|1"],"Gift":["Reward_1"],)"
                                     R"("IsComplete":[false],"IsUserBlock":[false],"IsGet":[true]})"}};
  int copies = 0;
  for (const auto& [what, text] : cases) {
    Ship(shipped);
    Store(text);
    LogCapture lines;
    const std::optional<Achievement> a = AchievementCtrl::LoadAchivementData("Achievement");
    ASSERT_TRUE(a) << what;
    EXPECT_EQ(a->Name, std::vector<std::string>{"Warm Up"}) << what;
    EXPECT_TRUE(lines.Contains("Achievement.json is unusable")) << what;
    EXPECT_EQ(lines.Count("Load Sussess"), 1u) << what;
    EXPECT_EQ(ReadRaw(engine::MovedAsideName(data.Join("Achievement.json"), ++copies)), text)
        << what << ": kept for inspection, beside the copies before it";
    EXPECT_EQ(Stored(), shipped) << what;
  }
}

TEST_F(Missions, NoRecordWithoutFileAndResource) {
  LogCapture lines;
  EXPECT_FALSE(AchievementCtrl::LoadAchivementData("Achievement"));
  EXPECT_EQ(lines.Count("Load Faild"), 1u);
  // The failed load before this stored nothing, so this one gets as far as the resource.
  Ship("{broken");
  EXPECT_FALSE(AchievementCtrl::LoadAchivementData("Achievement")) << "an unusable resource gives no record";
  EXPECT_TRUE(lines.Contains("the missions resource is unusable"));
}

TEST_F(Missions, AThresholdThatIsNoDecimalIntegerNeverCompletes) {
  Ship(RecordText({{kMissionScore, "Broken", "Score a lot|lots"},
                   {kMissionScore, "Fine", "Score 500|500|extra"},
                   {kMissionScore, "NoBar", "Score 500"}}));
  LogCapture lines;
  Start();
  // 1 << 30 is 1073741824, far above the 500 of "Fine", so only a missing threshold can hold a
  // mission back. The second call is there for the log: the complaint about "Broken" appears once,
  // not once per check.
  ctrl->CheckMission(ctrl->MissionScore, 1 << 30, log);
  ctrl->CheckMission(ctrl->MissionScore, 1 << 30, log);
  EXPECT_EQ(ctrl->AchievementData->IsComplete, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(lines.Count("mission \"Broken\" has no decimal threshold in \"Score a lot|lots\"; it never completes"), 1u);
  EXPECT_TRUE(lines.Contains("mission \"NoBar\" has no decimal threshold"));
  // All three were open at the start, so sorting kept their order and row 0 is still "Broken".
  EXPECT_EQ(Row(0)._fillText->text, "--");
}

TEST(MissionInfo, SplitsDescriptionAndThreshold) {
  EXPECT_EQ(MissionDescription("Reach 500|500"), "Reach 500");
  EXPECT_EQ(MissionDescription("no bar"), "no bar");
  EXPECT_EQ(MissionThreshold("a|500"), 500);
  EXPECT_EQ(MissionThreshold("a|25|b"), 25);
  for (const char* bad : {"a", "a|", "a|5x", "a| 5", "a|99999999999", "a|1.5"}) EXPECT_FALSE(MissionThreshold(bad)) << bad;
}

}  // namespace
