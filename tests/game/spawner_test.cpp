#include <set>

#include "tests/game/board_fixture.h"

using namespace boardtest;

namespace {

class Spawner : public BoardScene {
 protected:
  void Build() {
    Preferences::SetInt("StartRunGame", 1);
    BuildScene();
    builder->SetEnabled(false);  // the tray alone, no board build
  }
  // The record is reset along with the slots, because SpawnerBlock draws new pieces only when all
  // three entries are -1. With an old index left in it, the next call would restore that piece.
  void EmptyTray() {
    spawner->RemoveBlock();
    spawner->LisBlock = {-1, -1, -1};
  }
  std::vector<int> TrayIndices() const { return {PieceIndexIn(0), PieceIndexIn(1), PieceIndexIn(2)}; }
};

TEST_F(Spawner, ThePoolGrowsWithTheScore) {
  const std::vector<std::pair<int, int>> cases = {{0, 12}, {49, 12}, {50, 13}, {149, 14}, {1000, 18}};
  Build();
  for (auto [score, pool] : cases) {
    SCOPED_TRACE("score " + std::to_string(score));
    Preferences::SetInt("Score", score);
    std::set<int> seen;
    for (int round = 0; round < 150; ++round) {
      EmptyTray();
      spawner->SpawnerBlock();
      for (int i : TrayIndices()) seen.insert(i);
      EXPECT_EQ(spawner->BlockCount, 3);
    }
    EXPECT_EQ(*seen.begin(), 0) << "score " << score;
    EXPECT_EQ(*seen.rbegin(), pool - 1) << "score " << score;
    EXPECT_EQ(spawner->LisBlock[0], PieceIndexIn(0)) << "the tray record names the drawn templates";
  }
}

TEST_F(Spawner, ASavedTrayIsRestoredWithoutDrawing) {
  Build();
  // One index is enough to make this a saved tray, so the two -1 entries stay empty rather than
  // being drawn.
  spawner->LisBlock = {-1, 4, -1};
  spawner->BlockCount = 0;
  // A copy of the generator's state. If SpawnerBlock drew nothing, the copy and the original still
  // give the same next number.
  const Random before = world.random;
  spawner->SpawnerBlock();
  EXPECT_EQ(TrayIndices(), (std::vector<int>{-1, 4, -1}));
  EXPECT_EQ(spawner->BlockCount, 1);
  Random copy = before;
  EXPECT_EQ(world.random.Range(0, 1 << 30), copy.Range(0, 1 << 30)) << "no random draw was made";
}

TEST_F(Spawner, AnEmptySavedTrayDrawsANewOne) {
  Build();
  spawner->SpawnerBlock();
  EXPECT_EQ(spawner->BlockCount, 3);
  for (int i : TrayIndices()) EXPECT_GE(i, 0);
  // A new tray also gets its star draws, each from 0 to 99.
  for (int draw : spawner->ListStarActive) EXPECT_TRUE(draw >= 0 && draw < 100);
}

TEST_F(Spawner, AnIndexBeyondTheListIsReplacedByARandomOne) {
  // Set before Build, since the scene is built with this many templates. Valid indices are then 0
  // to 19, which puts 25 out of range.
  templateCount = 20;
  Build();
  spawner->LisBlock = {25, -1, -1};
  spawner->SpawnerBlock();
  // The replacement is written back to the record, so the record and the piece in the slot agree.
  EXPECT_GE(spawner->LisBlock[0], 0);
  EXPECT_LT(spawner->LisBlock[0], 20);
  EXPECT_EQ(PieceIndexIn(0), spawner->LisBlock[0]);
  EXPECT_EQ(PieceIndexIn(1), -1);
}

TEST_F(Spawner, ANegativeIndexOtherThanMinusOneIsAnEmptySlot) {
  Build();
  spawner->LisBlock = {-5, 2, -1};
  spawner->SpawnerBlock();
  EXPECT_EQ(TrayIndices(), (std::vector<int>{-1, 2, -1}));
  EXPECT_EQ(spawner->BlockCount, 1);
}

TEST_F(Spawner, StarsShowAboveADrawOf40) {
  Build();
  spawner->LisBlock = {0, 1, -1};
  spawner->ListStarActive = {40, 41, -1};
  spawner->SpawnerBlock();
  auto starOf = [&](int slot) { return slots[slot]->Block->GetComponent<BlockController>()->ListBlockStar[0]->Model.IsStar; };
  EXPECT_FALSE(starOf(0));
  EXPECT_TRUE(starOf(1));
}

TEST_F(Spawner, TheTutorialPutsItsPieceInTheMiddleSlotOnly) {
  const std::vector<std::pair<GameState, int>> cases = {{GameState::Tut1, 12}, {GameState::Tut2, 9}, {GameState::Tut3, 7}};
  Build();
  for (auto [state, piece] : cases) {
    SCOPED_TRACE("tutorial stage of piece " + std::to_string(piece));
    EmptyTray();
    spawner->BlockCount = -1;
    GameController::CurrentState = state;
    spawner->SpawnerBlock();
    EXPECT_EQ(TrayIndices(), (std::vector<int>{-1, piece, -1}));
    EXPECT_EQ(spawner->BlockCount, -1) << "the tutorial keeps no count";
    EXPECT_EQ(spawner->LisBlock, (std::array<std::int32_t, 3>{-1, -1, -1}));
  }
}

TEST_F(Spawner, TrayOperationsSkipEmptySlots) {
  Build();
  spawner->LisBlock = {3, -1, 5};
  spawner->SpawnerBlock();
  auto* first = slots[0]->Block->GetComponent<BlockController>();
  first->IsBomb = true;
  slots[0]->ShowGiftImg(true);
  slots[1]->ShowGiftImg(true);  // an empty slot's badge is not the spawner's business
  // Works on occupied slots only: slot 0 loses its bomb flag and its badge, while the badge of the
  // empty slot 1 stays on.
  spawner->RemoveBomb();
  EXPECT_FALSE(first->IsBomb);
  EXPECT_FALSE(slots[0]->obj->ActiveSelf());
  EXPECT_TRUE(slots[1]->obj->ActiveSelf());
  spawner->RemoveBlock();
  EXPECT_FALSE(slots[0]->Block);
  EXPECT_FALSE(slots[2]->Block);
}

TEST_F(Spawner, AChangeSwapsThePieceAndItsRecordAndChecksTheEndLater) {
  Build();
  auto* change = world.CreateNode("Change")->AddComponent<ChangeController>();
  spawner->_changeController = change;
  spawner->_changeBtn = world.CreateNode("ChangeBtn");
  spawner->_changeBtn->SetActive(false);
  int checks = 0;
  spawner->_checkEndgame.Bind([&] { ++checks; });
  spawner->LisBlock = {2, 6, -1};
  spawner->ListStarActive = {10, 90, -1};
  spawner->SpawnerBlock();

  spawner->ShowChange(slots[1]);
  EXPECT_FALSE(slots[1]->ChangeObj->ActiveSelf()) << "change mode is off";
  change->IsChange = true;
  spawner->ShowChange(slots[2]);
  EXPECT_FALSE(slots[2]->ChangeObj->ActiveSelf()) << "an empty slot opens no chooser";
  spawner->ShowChange(slots[1]);
  ASSERT_TRUE(slots[1]->ChangeObj->ActiveSelf());

  LogCapture log;
  spawner->ChangeBlock(spawner->_block[11]);
  EXPECT_EQ(log.Count("chăng"), 1u);
  EXPECT_EQ(PieceIndexIn(1), 11);
  EXPECT_FALSE(change->IsChange);
  EXPECT_TRUE(spawner->_changeBtn->ActiveSelf());
  EXPECT_FALSE(slots[1]->ChangeObj->ActiveSelf());
  EXPECT_EQ(spawner->LisBlock, (std::array<std::int32_t, 3>{2, 11, -1})) << "the record names the new template";
  EXPECT_EQ(spawner->ListStarActive, (std::array<std::int32_t, 3>{10, -1, -1})) << "the new piece had no star draw";
  for (int i = 0; i < 11; ++i) world.Step();
  EXPECT_EQ(checks, 0);
  world.Step();  // 0.2 s
  EXPECT_EQ(checks, 1);

  // After a restart the slot comes back with the chosen piece.
  GridManager::SaveLevel("GamePlay", controller->Snapshot());
  EmptyTray();
  const auto saved = *GridManager::LoadLevelData("GamePlay").BlockPrepare;
  std::copy(saved.begin(), saved.end(), spawner->LisBlock.begin());
  spawner->SpawnerBlock();
  EXPECT_EQ(PieceIndexIn(1), 11);
}

}  // namespace
