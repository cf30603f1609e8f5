#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "engine/gfx/particle_system.h"
#include "game/flow/score_manager.h"
#include "tests/game/board_fixture.h"

using namespace boardtest;

namespace {

constexpr double kStep = CellObj::kSweepStep;

class CellEffects : public BoardScene {
 protected:
  // At 40 frames a second a sweep step of 0.075 s is exactly three frames.
  void StartOn(std::vector<std::pair<std::pair<int, int>, int>> cells) {
    // Both values are static and would carry over from the test before.
    GameController::IsCrash = false;
    ScoreManager::StarCrashCount = 0;
    Preferences::SetInt("StartRunGame", 1);
    ShipLevel("GamePlay", LevelWithCodes(std::move(cells)));
    BuildScene();
    // The cells are made by the wave, so their effects can be fitted out only after it. The wave
    // runs at the default rate, and the rate is changed when it is over.
    RunWave();
    world.time.targetFrameRate = 40;
    world.Step();  // the clock now runs at the new rate
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        Node* effect = grid->CellScripts[x][y]->_crashEffect.Get();
        // The effect gets a particle system of its own and one on a child node. Plays reads the
        // outer one, and the colour check looks at the child.
        Quiet(effect->AddComponent<ParticleSystem>());
        Quiet(world.CreateNode("inner", effect)->AddComponent<ParticleSystem>());
        if (BlockObj* b = grid->BlockScripts[x][y].Get()) AddCrashClip(b);
      }
  }
  // One particle per play, living long enough to count the plays.
  static void Quiet(ParticleSystem* p) {
    // Nothing plays by itself, each play adds one particle, and at 100 s of life none fades during
    // a test, so the particle count is the number of plays.
    p->playOnEnable = false;
    p->burstCount = 1;
    p->startLifetime = 100;
  }
  // The length of 0.25 s is also how long a crashed block stays before it is destroyed; the
  // timings in the tests count on it.
  static void AddCrashClip(BlockObj* b) { b->_animation->AddClip({"CrashAnim", 0.25f, false, {}}); }

  CellObj* Cell(int x, int y) const { return grid->CellScripts[x][y].Get(); }
  // Times the clear effect of a cell has played.
  std::size_t Plays(int x, int y) const { return Cell(x, y)->_crashEffect->GetComponent<ParticleSystem>()->ParticleCount(); }
  const Sprite* Shown(int x, int y) const { return grid->BlockScripts[x][y]->SpriteRender->sprite.get(); }

  BlockObj* Dragged(int color, bool star = false) {
    Node* n = world.Instantiate(BlockTemplate(atlas, grid), nullptr, {-3, -3, 0});
    auto* b = n->GetComponent<BlockObj>();
    b->Model.BlockColor = color;
    b->Model.IsStar = star;
    b->Sprite = b->GetSprite();
    n->localScale = {0.65f, 0.65f, 0.65f};
    AddCrashClip(b);
    return b;
  }
  BlockObj* Bomb() {
    BlockObj* b = Dragged(2);
    b->Model.IsBomb = true;
    b->Sprite = atlas->Get("kc_bomb");
    return b;
  }

  // What the drag controller does: hint for two frames, put the blocks down, enter them, clear.
  void Drop(const std::vector<std::pair<BlockObj*, std::pair<int, int>>>& pieces) {
    // Two passes are needed: in the first, the cell hinted first doesn't yet see the rest of the
    // piece, so a line that the whole piece completes is found there only in the second.
    for (int pass = 0; pass < 2; ++pass)
      for (auto [b, xy] : pieces) Cell(xy.first, xy.second)->ShowHint(b);
    for (auto [b, xy] : pieces) {
      auto [x, y] = xy;
      b->PutBlockDown(*Cell(x, y));
      // A bomb is not entered, so the grid keeps the block under it, which is the one to destroy.
      if (b->Model.IsBomb) continue;
      grid->BlockObjs[x][y] = b->node();
      grid->BlockScripts[x][y] = b;
    }
    // Clearing has its own loop so that the whole piece is in the grid before any line is cleared.
    for (auto [b, xy] : pieces) Cell(xy.first, xy.second)->CrashBblok(b->Model.IsBomb);
  }

  // Steps until `seconds` after now; returns, per cell of row y, the times its effect played.
  std::map<int, std::vector<double>> EffectTimesOfRow(int y, double seconds) {
    std::map<int, std::vector<double>> times;
    std::vector<std::size_t> seen(8);
    const double start = world.time.now;
    // Plays from before the call are taken as seen and not reported. A column that doesn't play
    // gets no entry in the map, and one that plays twice in a frame gets the same time twice.
    for (int x = 0; x < 8; ++x) seen[x] = Plays(x, y);
    // The small margin keeps a rounding error in the summed frame times from adding one more
    // frame.
    while (world.time.now < start + seconds - 1e-9) {
      world.Step();
      for (int x = 0; x < 8; ++x)
        for (; seen[x] < Plays(x, y); ++seen[x]) times[x].push_back(world.time.now - start);
    }
    return times;
  }
  void StepFor(double seconds) {
    const double end = world.time.now + seconds;
    while (world.time.now < end - 1e-9) world.Step();
  }
};

// The list goes by rising x without the free columns, so cells[2] is column 2 only while no column
// before it is free. Tests that change an entry by index depend on this.
std::vector<std::pair<std::pair<int, int>, int>> RowExcept(int y, std::vector<int> free, int code = 13) {
  std::vector<std::pair<std::pair<int, int>, int>> cells;
  for (int x = 0; x < 8; ++x)
    if (std::find(free.begin(), free.end(), x) == free.end()) cells.push_back({{x, y}, code});
  return cells;
}

TEST_F(CellEffects, ACompletingPieceRecoloursTheRowAndHidingRestoresIt) {
  auto cells = RowExcept(7, {6, 7});
  cells[2].second = 115;  // a star block of colour 5 at (2, 7)
  StartOn(cells);
  BlockObj* left = Dragged(4);
  BlockObj* right = Dragged(4);

  // First frame of the hint: (6, 7) sees (7, 7) not yet hinted.
  Cell(6, 7)->ShowHint(left);
  EXPECT_FALSE(Cell(6, 7)->CheckY);
  EXPECT_FLOAT_EQ(left->node()->localScale.x, 0.65f);
  Cell(7, 7)->ShowHint(right);
  EXPECT_TRUE(Cell(7, 7)->CheckY);
  EXPECT_TRUE(Cell(7, 7)->HintActive);
  EXPECT_EQ(Cell(7, 7)->_hintSprite->sprite, right->Sprite);
  EXPECT_TRUE(Cell(7, 7)->_hintSprite->node()->ActiveSelf());

  Cell(6, 7)->ShowHint(left);  // next frame: the whole row counts
  EXPECT_TRUE(Cell(6, 7)->CheckY);
  EXPECT_FALSE(Cell(6, 7)->CheckX) << "column 6 holds nothing else";
  EXPECT_FLOAT_EQ(left->node()->localScale.x, 0.738f);
  EXPECT_FLOAT_EQ(right->node()->localScale.y, 0.738f);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(Shown(x, 7), atlas->Get(x == 2 ? "kc_4_2" : "kc_4").get()) << "column " << x;

  Cell(6, 7)->HideHint(left->node());
  Cell(7, 7)->HideHint(right->node());
  EXPECT_FLOAT_EQ(left->node()->localScale.x, 0.65f);
  EXPECT_FLOAT_EQ(right->node()->localScale.x, 0.65f);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(Shown(x, 7), grid->BlockScripts[x][7]->Sprite.get()) << "column " << x;
  EXPECT_EQ(Shown(2, 7), atlas->Get("kc_5_2").get());
  for (int x : {6, 7}) {
    EXPECT_FALSE(Cell(x, 7)->HintActive);
    EXPECT_FALSE(Cell(x, 7)->CheckY);
    EXPECT_FALSE(Cell(x, 7)->_hintSprite->node()->ActiveSelf());
  }
}

// A drag restores only the lines where a preview or a block put down may show another sprite.
TEST_F(CellEffects, APreviewLeavesItsLinesStaleUntilARestoreAndAPutDownBlockMarksItsOwn) {
  StartOn(RowExcept(7, {6, 7}));
  const auto stale = [&] {
    std::vector<std::string> lines;
    for (int i = 0; i < 8; ++i) {
      if (grid->LineStale(true, i)) lines.push_back("column " + std::to_string(i));
      if (grid->LineStale(false, i)) lines.push_back("row " + std::to_string(i));
    }
    return lines;
  };
  const std::uint64_t hinted = GridData::CellBit(6, 7) | GridData::CellBit(7, 7);
  EXPECT_EQ(stale().size(), 16u) << "a new board has restored nothing";
  EXPECT_EQ(grid->HintsMaybeShown() & hinted, hinted) << "nor found any hint hidden";
  for (int i = 0; i < 8; ++i) Cell(i, i)->RestoreLine(false), Cell(i, i)->RestoreLine(true);
  EXPECT_TRUE(stale().empty());

  BlockObj* left = Dragged(4);
  BlockObj* right = Dragged(4);
  Cell(6, 7)->ShowHint(left);
  EXPECT_TRUE(stale().empty()) << "no line complete: nothing recoloured";
  Cell(7, 7)->ShowHint(right);
  const std::vector<std::string> recoloured = {"column 0", "column 1", "column 2", "column 3", "column 4", "column 5", "row 7"};
  EXPECT_EQ(stale(), recoloured);

  // Hiding restores the lines through the hidden cells; the columns of the recoloured blocks stay
  // marked until a restore walks them.
  Cell(6, 7)->HideHint(left->node());
  Cell(7, 7)->HideHint(right->node());
  EXPECT_EQ(stale(), std::vector<std::string>(recoloured.begin(), recoloured.end() - 1));
  EXPECT_EQ(grid->HintsMaybeShown() & hinted, 0u);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(Shown(x, 7), grid->BlockScripts[x][7]->Sprite.get()) << "column " << x;
  for (int x = 0; x < 6; ++x) Cell(x, 0)->RestoreLine(true);
  EXPECT_TRUE(stale().empty());

  left->PutBlockDown(*Cell(6, 7));
  EXPECT_EQ(stale(), (std::vector<std::string>{"column 6", "row 7"}));
}

TEST_F(CellEffects, DroppingTheLastBlockOfARowSweepsItFromTheDropOutwards) {
  auto cells = RowExcept(3, {5});
  cells[1].second = 117;  // a star at (1, 3)
  cells.push_back({{5, 4}, 12});
  StartOn(cells);  // no "Star" template: the star is counted anyway
  BlockObj* dropped = Dragged(6);
  Drop({{dropped, {5, 3}}});

  for (int x = 0; x < 8; ++x) EXPECT_FALSE(grid->BlockObjs[x][3]) << "the row is free at once, column " << x;
  EXPECT_TRUE(grid->BlockObjs[5][4]);
  EXPECT_TRUE(Cell(0, 3)->CrashY);
  EXPECT_FALSE(Cell(5, 0)->CrashX);
  EXPECT_TRUE(GameController::IsCrash);
  EXPECT_EQ(ScoreManager::StarCrashCount, 1);
  EXPECT_FLOAT_EQ(dropped->node()->localScale.x, 1);
  EXPECT_EQ(dropped->Model.BlockPosition, (Vec2{5, 3}));

  const auto times = EffectTimesOfRow(3, 0.5);
  const std::map<int, std::vector<double>> expected{{5, {kStep, kStep}}, {4, {2 * kStep}}, {6, {2 * kStep}}, {3, {3 * kStep}},
                                                    {7, {3 * kStep}},    {2, {4 * kStep}}, {1, {5 * kStep}}, {0, {6 * kStep}}};
  ASSERT_EQ(times.size(), expected.size());
  for (const auto& [x, want] : expected) {
    ASSERT_EQ(times.at(x).size(), want.size()) << "column " << x;
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(times.at(x)[k], want[k], 1e-6) << "column " << x;
  }
  EXPECT_EQ(Plays(5, 4), 0u);
  // Every cell of the line shows the effect colour of the block dropped on the start cell.
  const Color orange = effects->orange.par_color;
  EXPECT_EQ(Cell(0, 3)->_crashEffect->Child(0)->GetComponent<ParticleSystem>()->startColor, orange);

  StepFor(0.3);  // the last block plays at 0.45 s and is destroyed 0.25 s and a frame later
  EXPECT_EQ(grid->CellObjs[0][3]->ChildCount(), CellObj::kOwnChildren);
  for (int x = 0; x < 8; ++x) EXPECT_FALSE(grid->BlockScripts[x][3]) << "column " << x;
  EXPECT_TRUE(grid->BlockScripts[5][4]);
}

TEST_F(CellEffects, ARowAndAColumnThroughAStarCountTheStarOnce) {
  auto cells = RowExcept(2, {6});
  for (int y = 0; y < 8; ++y)
    if (y != 2) cells.push_back({{6, y}, 14});
  StartOn(cells);
  builder->_starObj = {"Star", {}};
  BlockObj* dropped = Dragged(3, true);
  Drop({{dropped, {6, 2}}});

  EXPECT_TRUE(Cell(6, 0)->CrashX);
  EXPECT_TRUE(Cell(0, 2)->CrashY);
  EXPECT_EQ(ScoreManager::StarCrashCount, 1);
  std::vector<Node*> stars;
  for (const auto& root : world.Roots())
    if (root->IsAlive() && root->name == "Star(Clone)") stars.push_back(root.get());
  ASSERT_EQ(stars.size(), 1u);
  const Vec3 at = dropped->node()->WorldPosition();  // where it was let go: the glide has not begun
  EXPECT_NEAR(stars[0]->WorldPosition().x, at.x, 1e-4);
  EXPECT_NEAR(stars[0]->WorldPosition().y, at.y, 1e-4);

  StepFor(kStep);
  EXPECT_EQ(Plays(6, 2), 4u) << "four sweeps start at the crossing";
  StepFor(kStep);
  EXPECT_EQ(Plays(5, 2) + Plays(7, 2) + Plays(6, 1) + Plays(6, 3), 4u);
  StepFor(1);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(grid->BlockScripts[i][2] || grid->BlockScripts[6][i]) << i;
}

TEST_F(CellEffects, AVerticalPieceCompletingAColumnClearsEachBlockOnce) {
  std::vector<std::pair<std::pair<int, int>, int>> cells;
  for (int y = 0; y < 8; ++y)
    if (y != 3 && y != 4) cells.push_back({{0, y}, 12});
  StartOn(cells);
  Drop({{Dragged(2), {0, 3}}, {Dragged(2), {0, 4}}});
  EXPECT_TRUE(Cell(0, 0)->CrashX);
  EXPECT_FALSE(Cell(0, 3)->CrashY);

  // The script table still leads to the blocks after the drop, although the node table is already
  // empty. The pointers are good until the blocks are destroyed, so they are used only before the
  // long wait below.
  std::vector<BlockObj*> column;
  for (int y = 0; y < 8; ++y) column.push_back(grid->BlockScripts[0][y].Get());
  // The first blocks play at 0.075 s and their clips last until 0.325 s, so at 0.3 s all eight are
  // still playing and can be checked together.
  StepFor(4 * kStep);  // both ends are reached 0.3 s after the drop
  for (int y = 0; y < 8; ++y) {
    EXPECT_FALSE(column[y]->IsCrash) << "row " << y;
    EXPECT_TRUE(column[y]->_animation->IsPlaying("CrashAnim")) << "row " << y;
  }
  // A second call starts neither a second animation nor a second destruction.
  const std::size_t routines = world.routines.RunningCount();
  column[7]->PlayEffect();
  EXPECT_EQ(world.routines.RunningCount(), routines);
  StepFor(1);
  EXPECT_EQ(grid->CellObjs[0][0]->ChildCount(), CellObj::kOwnChildren);
  EXPECT_LT(world.routines.RunningCount(), routines);
}

TEST_F(CellEffects, ABombDestroysTheBlockUnderItAndClearsNoLine) {
  // The row is full from the start and still stands: lines are cleared by a drop, not by the
  // build.
  StartOn(RowExcept(3, {}));
  BlockObj* under = grid->BlockScripts[3][3].Get();
  BlockObj* bomb = Bomb();
  Cell(3, 3)->ShowHint(bomb);
  EXPECT_EQ(under->SpriteRender->sprite, atlas->Get("kc_bomb")) << "previewed as destroyed";
  EXPECT_FALSE(Cell(3, 3)->CheckY) << "a bomb runs no line test";

  Drop({{bomb, {3, 3}}});
  EXPECT_FALSE(GameController::IsCrash);
  EXPECT_FALSE(Cell(0, 3)->CrashY);
  EXPECT_EQ(Plays(3, 3), 1u);
  EXPECT_TRUE(under->_animation->IsPlaying("CrashAnim"));
  // For a bomb the script table is emptied at once too, unlike a line clear, where its entries
  // last as long as the blocks.
  EXPECT_FALSE(grid->BlockScripts[3][3]);
  EXPECT_TRUE(grid->BlockObjs[2][3]);

  Ref<Node> underNode = under->node(), bombNode = bomb->node();
  // This stops one frame of 0.025 s short of the wait, at 0.225 s, to show that the block isn't
  // destroyed early.
  StepFor(0.25 - 1.0 / 40);
  EXPECT_TRUE(underNode);
  world.Step();  // the wait ends and the block goes at the end of that frame
  EXPECT_FALSE(underNode);
  EXPECT_FALSE(bombNode);
  EXPECT_FALSE(grid->BlockObjs[3][3]) << "the cell under the bomb is free";
  for (int x = 0; x < 8; ++x)
    if (x != 3) {
      EXPECT_TRUE(grid->BlockObjs[x][3]) << "column " << x;
    }
  for (int x = 0; x < 8; ++x) EXPECT_EQ(Plays(x, 3), x == 3 ? 1u : 0u);
}

TEST_F(CellEffects, ABombOnAFreeCellOnlyVanishes) {
  StartOn(RowExcept(3, {3}));
  BlockObj* bomb = Bomb();
  Ref<Node> bombNode = bomb->node();
  Drop({{bomb, {3, 3}}});
  EXPECT_FALSE(GameController::IsCrash);
  // With no block under the bomb there is nothing to crash, so the cell's effect stays silent.
  EXPECT_EQ(Plays(3, 3), 0u);
  StepFor(0.3);
  EXPECT_FALSE(bombNode);
  for (int x = 0; x < 8; ++x)
    if (x != 3) {
      EXPECT_TRUE(grid->BlockObjs[x][3]) << "column " << x;
    }
}

TEST_F(CellEffects, APutDownBlockGlidesToTheCentreOfItsCell) {
  StartOn({});
  BlockObj* b = Dragged(1);
  b->PutBlockDown(*Cell(2, 5));
  // The block belongs to its new cell at once; only its position takes time to follow.
  EXPECT_EQ(b->node()->Parent(), grid->CellObjs[2][5].Get());
  EXPECT_EQ(grid->CellObjs[2][5]->ChildCount(), CellObj::kOwnChildren + 1);
  StepFor(BlockObj::kGlideSeconds);
  const Vec3 p = b->node()->localPosition;
  EXPECT_NEAR(p.x, 0, 1e-3);
  EXPECT_NEAR(p.y, 0, 1e-3);
  // The glide ends at local depth 5, not 0, so a check of x and y alone would miss part of the
  // target.
  EXPECT_NEAR(p.z, 5, 1e-3);
}

}  // namespace
