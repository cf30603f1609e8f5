#include <cmath>
#include <vector>

#include "engine/gfx/particle_system.h"
#include "game/board/block_controller.h"
#include "game/board/block_obj.h"
#include "game/flow/effect_controller.h"
#include "game/flow/score_manager.h"
#include "game/flow/star_movement.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;
using engine::Node;

namespace {

// Clearing through the real pointer path: what the drag hands to the cells when a piece is let go.
class LineClearing : public GameScene {
 protected:
  void Start(const Cells& cells, std::vector<int> tray) {
    LaunchSavedGame(cells, std::move(tray));
    RunUntilOpen();
  }
  std::vector<Node*> Stars() const {
    std::vector<Node*> out;
    for (const auto& root : world->Roots())
      if (root->IsAlive() && root->name == "Star(Clone)") out.push_back(root.get());
    return out;
  }
  int BlocksIn(bool column, int index) const {
    int n = 0;
    for (int i = 0; i < 8; ++i) n += static_cast<bool>(column ? Grid()->BlockScripts[index][i] : Grid()->BlockScripts[i][index]);
    return n;
  }
  const engine::ParticleSystem* Glow(int x, int y) const {
    return Cell(x, y)->_crashEffect->Child(0)->GetComponent<engine::ParticleSystem>();
  }
};

TEST_F(LineClearing, ARowAndAColumnThroughAStarBlockCountTheStarOnceAndItFliesOff) {
  Cells cells;
  for (int i = 0; i < 8; ++i) {
    if (i != 6) cells.push_back({{i, 2}, 13});
    if (i != 2) cells.push_back({{6, i}, 14});
  }
  Start(cells, {kSingle, kSingle, -1});
  Slot(0)->Block->GetComponent<game::BlockController>()->SetStar(true);
  game::ScoreManager::StarCrashCount = 0;
  Drag(0, FingerOver(0, 6, 2));

  EXPECT_TRUE(Cell(6, 0)->CrashX);
  EXPECT_TRUE(Cell(0, 2)->CrashY);
  EXPECT_EQ(game::ScoreManager::StarCrashCount, 1);
  std::vector<Node*> stars = Stars();
  ASSERT_EQ(stars.size(), 1u);
  const engine::Vec3 start = stars[0]->WorldPosition();
  EXPECT_NEAR(start.x, Cell(6, 2)->node()->WorldPosition().x, 0.35) << "it starts where the block was let go";
  auto* flight = stars[0]->GetComponent<game::StarMovement>();
  ASSERT_TRUE(flight);
  const engine::Vec3 end = flight->endPos;
  auto distance = [&](engine::Vec3 p) { return std::hypot(p.x - end.x, p.y - end.y); };
  // The colour of the dropped block's effect runs down the whole row and column.
  const engine::Color colour = game::EffectController::Instance()->ByNumber(3)->par_color;

  StepFor(0.45);
  ASSERT_EQ(Stars().size(), 1u);
  EXPECT_LT(distance(stars[0]->WorldPosition()), distance(start) * 0.6) << "on its way to the change bar";
  StepFor(0.15);  // the sweeps have reached both ends of the row and the column
  EXPECT_EQ(Glow(0, 2)->startColor, colour);
  EXPECT_EQ(Glow(6, 7)->startColor, colour);
  EXPECT_EQ(Cell(0, 2)->_crashEffect->GetComponent<engine::ParticleSystem>()->material.tint, colour);

  StepFor(1.4);
  EXPECT_TRUE(Stars().empty()) << "it is gone once it has arrived";
  EXPECT_EQ(BlocksIn(false, 2), 0);
  EXPECT_EQ(BlocksIn(true, 6), 0);
}

TEST_F(LineClearing, AVerticalTwoBlockPieceCompletingColumnZeroClearsItFromBothBlocks) {
  Cells cells;
  for (int y = 0; y < 8; ++y)
    if (y != 3 && y != 4) cells.push_back({{0, y}, 12});
  cells.push_back({{1, 3}, 15});
  Start(cells, {kTwoTall, kSingle, -1});
  Drag(0, FingerOver(0, 0, 3));

  // Both dropped cells saw the whole column complete: each launches its own pair of sweeps.
  EXPECT_TRUE(Cell(0, 3)->CheckX);
  EXPECT_TRUE(Cell(0, 4)->CheckX);
  EXPECT_FALSE(Cell(0, 3)->CheckY);
  EXPECT_TRUE(Cell(0, 0)->CrashX);
  EXPECT_FALSE(Cell(0, 3)->CrashY);
  StepFor(1);
  EXPECT_EQ(BlocksIn(true, 0), 0);
  EXPECT_TRUE(Grid()->BlockScripts[1][3]) << "the neighbouring column stays";
  EXPECT_EQ(Grid()->CellObjs[0][3]->ChildCount(), game::CellObj::kOwnChildren);
}

// A five-block bomb over column 3, where rows 1 and 3 hold blocks: those two are destroyed, the
// rest of row 1 stays, no line is cleared and the bomb leaves nothing behind.
TEST_F(LineClearing, ABombDestroysTheBlocksUnderItAndLeavesFreeCellsFree) {
  Cells cells{{{3, 3}, 16}};
  for (int x = 0; x < 8; ++x) cells.push_back({{x, 1}, 12});
  Start(cells, {kFiveTall, kSingle, -1});
  Node* piece = Slot(0)->Block.Get();
  auto* c = piece->GetComponent<game::BlockController>();
  c->IsBomb = c->BombActive = true;
  std::vector<engine::Ref<Node>> bombs;
  for (std::size_t i = 0; i < piece->ChildCount(); ++i) {
    auto* b = piece->Child(i)->GetComponent<game::BlockObj>();
    b->Model.IsBomb = true;
    b->Sprite = Grid()->BlockAtlas->Get("kc_bomb");
    bombs.emplace_back(b->node());
  }
  const engine::Ref<Node> under1 = Grid()->BlockObjs[3][1], under3 = Grid()->BlockObjs[3][3];
  Drag(0, FingerOver(0, 3, 0));

  EXPECT_FALSE(game::GameController::IsCrash);
  EXPECT_FALSE(Cell(0, 1)->CrashY);
  for (int y : {1, 3}) EXPECT_TRUE(Cell(3, y)->_crashEffect->ActiveSelf()) << "row " << y;
  for (int y : {0, 2, 4}) EXPECT_FALSE(Cell(3, y)->_crashEffect->ActiveSelf()) << "row " << y;
  StepFor(0.35);
  EXPECT_FALSE(under1);
  EXPECT_FALSE(under3);
  for (const auto& b : bombs) EXPECT_FALSE(b);
  for (int y = 0; y < 5; ++y) EXPECT_FALSE(Grid()->BlockObjs[3][y]) << "row " << y;
  EXPECT_EQ(BlocksIn(false, 1), 7);
}

}  // namespace
