#include "tests/game/board_fixture.h"

using namespace boardtest;

namespace {

class BoardBuild : public BoardScene {
 protected:
  void StartOn(const std::string& levelText) {
    Preferences::SetInt("StartRunGame", 1);
    ShipLevel("GamePlay", levelText);
    BuildScene();
  }
  // Tutorial markers belong to the tutorial levels: a first start, on "Tut_1".
  void StartOnTutorial(const std::string& levelText) {
    ShipLevel("Tut_1", levelText);
    BuildScene();
  }
  const BlockObj* BlockAt(int x, int y) const { return grid->BlockScripts[x][y].Get(); }
};

// Within a step x - y stays at s - 7: step 3 runs from (3, 7) to (0, 4), and step 10 from (7, 4)
// to (3, 0).
TEST(Wave, StepsSweepTheDiagonalsFromTheUpperRightEndDownLeft) {
  using Cells = std::vector<std::pair<int, int>>;
  EXPECT_EQ(GridManager::WaveStep(0), (Cells{{0, 7}}));
  EXPECT_EQ(GridManager::WaveStep(3), (Cells{{3, 7}, {2, 6}, {1, 5}, {0, 4}}));
  EXPECT_EQ(GridManager::WaveStep(7).front(), (std::pair<int, int>{7, 7}));
  EXPECT_EQ(GridManager::WaveStep(7).back(), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(GridManager::WaveStep(10), (Cells{{7, 4}, {6, 3}, {5, 2}, {4, 1}, {3, 0}}));
  EXPECT_EQ(GridManager::WaveStep(14), (Cells{{7, 0}}));
  // The diagonals grow from 1 to 8 cells and shrink back to 1, which adds up to 64. With the cells
  // above, a missing or doubled diagonal would show here.
  std::size_t all = 0;
  for (int s = 0; s < 15; ++s) all += GridManager::WaveStep(s).size();
  EXPECT_EQ(all, 64u);
}

TEST_F(BoardBuild, AnEmptyLevelMakes64CellsAndOpensAfterSeventeenWaits) {
  StartOn(LevelWithCodes({}));
  LogCapture log;
  const int frames = RunWave();
  // Each wait of 0.017 s takes two frames at 60 fps; the first frame runs the start step.
  EXPECT_EQ(frames, 1 + 17 * 2);
  EXPECT_EQ(builder->_parent->ChildCount(), 64u);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      ASSERT_TRUE(grid->CellObjs[x][y]);
      EXPECT_EQ(grid->CellObjs[x][y]->localPosition, (Vec3{float(x), float(y), 2}));
      EXPECT_EQ(grid->CellScripts[x][y]->Model.CellPossiton, (Vec2{float(x), float(y)}));
      EXPECT_FALSE(grid->BlockObjs[x][y]);
    }
  // The end-of-game test comes one frame after input opens, so RunWave alone would not yet see its
  // log line.
  world.Step();
  EXPECT_EQ(log.Count("No gameOver"), 1u) << "the end-of-game test runs on the new board";
}

TEST_F(BoardBuild, CellsOfADiagonalExistBeforeItsBlocksAreMade) {
  StartOn(LevelWithCodes({{{3, 7}, 12}, {{0, 4}, 12}}));
  world.Step();  // start step: the build begins
  for (int frame = 0; frame < 8; ++frame) {
    world.Step();
    for (auto [x, y] : GridManager::WaveStep(3)) {
      SCOPED_TRACE("cell " + std::to_string(x) + ", " + std::to_string(y));
      if (!grid->BlockObjs[x][y]) continue;
      EXPECT_EQ(grid->BlockObjs[x][y]->Parent(), grid->CellObjs[x][y].Get());
    }
  }
  EXPECT_TRUE(grid->BlockObjs[3][7]);
  EXPECT_EQ(grid->CellObjs[3][7]->ChildCount(), CellObj::kOwnChildren + 1) << "the block is the cell's seventh child";
}

struct CodeCase {
  int code;
  int color;
  bool star;
};

TEST_F(BoardBuild, CodesGiveColourAndStar) {
  // In these cases the colour is the last digit of the code, except that 5 gives colour 0. The
  // star begins between 98 and 99: 98 is plain colour 8, 99 is colour 9 with a star, and 131 is
  // colour 1 with a star.
  const CodeCase cases[] = {{5, 0, false},  {10, 0, false}, {11, 1, false}, {17, 7, false}, {25, 5, false},
                            {98, 8, false}, {99, 9, true},  {117, 7, true}, {131, 1, true}};
  std::vector<std::pair<std::pair<int, int>, int>> cells;
  // Eight cases fill row 0 and the ninth lands on (0, 1); the checks below use the same index
  // formula.
  for (int i = 0; i < 9; ++i) cells.push_back({{i % 8, i / 8}, cases[i].code});
  StartOn(LevelWithCodes(cells));
  RunWave();
  for (int i = 0; i < 9; ++i) {
    const CodeCase& c = cases[i];
    const BlockObj* b = BlockAt(i % 8, i / 8);
    ASSERT_NE(b, nullptr) << c.code;
    EXPECT_EQ(b->Model.BlockColor, c.color) << c.code;
    EXPECT_EQ(b->Model.IsStar, c.star) << c.code;
    EXPECT_EQ(b->Model.BlockPosition, (Vec2{float(i % 8), float(i / 8)})) << c.code;
    // Code 17 gives "kc_7" and code 117 gives "kc_7_2".
    const std::string expected = "kc_" + std::to_string(c.color) + (c.star ? "_2" : "");
    if (c.color > 0 || c.star) {
      EXPECT_EQ(b->SpriteRender->sprite->name, expected) << c.code;
      EXPECT_EQ(b->Sprite->name, expected) << c.code;
    } else {
      EXPECT_EQ(b->SpriteRender->sprite->name, "kc_0") << "colour 0 keeps the template's look";
    }
    EXPECT_EQ(b->EffectColor.par_color, effects->orange.par_color) << "effect 3 of the block template";
  }
  EXPECT_FALSE(builder->_maskIntutorial->ActiveSelf()) << "no marker, no mask";
}

// A negative code marks a cell instead of filling it. Of the cases run, -1 leaves the mask
// upright, while -2 and -7 both turn it by 90 degrees.
struct MarkerCase {
  int code;
  float rotation;
};

class Marker : public BoardBuild, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(Marker, PlacesTheMaskAndThePointer) {
  const auto [code, rotation] = GetParam();
  StartOnTutorial(LevelWithCodes({{{4, 5}, code}}));
  RunWave();
  Node* mask = builder->_maskIntutorial.Get();
  EXPECT_TRUE(mask->ActiveSelf());
  EXPECT_EQ(mask->localPosition, (Vec3{4, 5, 0}));
  EXPECT_FLOAT_EQ(mask->WorldRotation(), rotation);
  EXPECT_EQ(builder->_handPosition, (Vec2{4, 5}));
  EXPECT_EQ(builder->_hand->localPosition, (Vec3{3.83706f, -2.485183f, 0}));
  EXPECT_FALSE(grid->BlockObjs[4][5]) << "a marker cell is empty";
}

INSTANTIATE_TEST_SUITE_P(Codes, Marker, ::testing::Values(MarkerCase{-1, 0}, MarkerCase{-2, 90}, MarkerCase{-7, 90}));

TEST_F(BoardBuild, ARebuildLeavesNoBlockOfTheOldBoard) {
  StartOn(LevelWithCodes({{{0, 0}, 12}, {{5, 5}, 13}, {{7, 7}, 14}}));
  RunWave();
  Ref<Node> oldBlock = grid->BlockObjs[5][5];
  Ref<Node> oldCell = grid->CellObjs[0][0];
  ASSERT_TRUE(oldBlock);
  // The new level is written to the data folder, not to the assets where the first one was
  // shipped, and the rebuild takes it from there: code 15 comes back as colour 5 below.
  Files::WriteAllText(data.Join("GamePlay.json"), LevelWithCodes({{{0, 0}, 15}}));
  // The first wave has cleared the flag. Left false, RunWave would return at once with 0 frames
  // and the new board would not be built.
  BlockMoveController::IsInitGame = true;
  builder->CreateGrid();
  EXPECT_FALSE(oldBlock) << "destroyed with the old container";
  EXPECT_FALSE(oldCell);
  // No step has run since CreateGrid, so the tables must not lead to blocks of the old container
  // even within the same frame.
  EXPECT_FALSE(grid->BlockObjs[5][5]) << "old entries read as empty at once";
  RunWave();
  EXPECT_EQ(BlockAt(0, 0)->Model.BlockColor, 5);
  EXPECT_FALSE(grid->BlockObjs[5][5]);
  EXPECT_FALSE(grid->BlockObjs[7][7]);
  EXPECT_EQ(builder->_cellParent->ChildCount(), 3u) << "mask, hand and one board container";
}

TEST_F(BoardBuild, ThePointerStrokeUpEndsOnYAloneThenComesBack) {
  StartOnTutorial(LevelWithCodes({{{1, 6}, -1}}));
  RunWave();
  Node* hand = builder->_hand.Get();
  auto* anim = hand->GetComponent<Animation>();
  anim->AddClip({"Hand_Tutorial_MoveUp", 0.1f, false, {}});
  anim->AddClip({"Hand_Tutorial_MoveDown", 0.1f, false, {}});
  builder->DragHand(true);
  bool sawUp = false;
  for (int i = 0; i < 600 && !anim->IsPlaying("Hand_Tutorial_MoveDown"); ++i) {
    world.Step();
    if (anim->IsPlaying("Hand_Tutorial_MoveUp") && !sawUp) {
      sawUp = true;
      EXPECT_LE(std::abs(hand->localPosition.y - 6), 0.1f);
      EXPECT_GT(std::abs(hand->localPosition.x - 1), 0.01f) << "x need not have arrived";
    }
  }
  EXPECT_TRUE(sawUp);
  EXPECT_LE(std::abs(hand->localPosition.y - GridManager::kHandRest.y), 0.1f);
}

}  // namespace
