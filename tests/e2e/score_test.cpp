/*
 * Plays one scoring move on the real board and follows its points into the score manager, the
 * digits on screen and the stored preferences. The test stores the starting scores, launches a
 * saved board, drags a star block into the last gap of a row, then looks twice: early for the
 * pop-up, later for the settled totals and the change bar.
 */
#include "engine/gfx/sprite_renderer.h"
#include "game/board/block_obj.h"
#include "game/flow/change_btn.h"
#include "game/flow/score_manager.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;
using engine::Node;

namespace {

constexpr int kSingle = 0;  // one block

class Scoring : public GameScene {
 protected:
  game::ScoreManager* Score() const { return Find<game::ScoreManager>(); }
};

TEST_F(Scoring, AStarBlockThatCompletesARowScoresOnScreenAndFillsTheChangeBar) {
  std::vector<std::pair<std::pair<int, int>, int>> row;
  // Fills row 4 except (0, 4), where the drag will drop the single block.
  for (int x = 1; x < 8; ++x) row.push_back({{x, 4}, 13});
  engine::Preferences::Open(data.Join("prefs.db"));
  engine::Preferences::SetInt("Score", 95);
  engine::Preferences::SetInt("HightScore", 100);
  // Closed again before the launch, which has to find 95 and 100 as the stored scores.
  engine::Preferences::Close();
  LaunchSavedGame(row, {kSingle, kSingle, -1});
  RunUntilOpen();
  game::ScoreManager* score = Score();
  ASSERT_TRUE(score);
  EXPECT_EQ(Digits(score->_score.Get()), "95") << "the stored score at scene start";
  EXPECT_EQ(Digits(score->_hightscore.Get()), "100");

  auto* block = Slot(0)->Block->GetComponentInChildren<game::BlockObj>(true);
  ASSERT_TRUE(block);
  block->ActiveStar();
  Drag(0, FingerOver(0, 0, 4));
  StepFor(0.35);
  std::vector<Node*> popups;
  for (std::size_t i = 0; i < score->node()->ChildCount(); ++i)
    if (score->node()->Child(i)->name == "ScoreEffect(Clone)") popups.push_back(score->node()->Child(i));
  ASSERT_EQ(popups.size(), 1u) << "the pop-up, on the board";
  const engine::Vec3 onBoard = popups[0]->WorldPosition();
  EXPECT_NEAR(onBoard.x, Cell(0, 4)->node()->WorldPosition().x, 1e-3) << "over the completing cell";

  StepFor(1.0);
  // One point for the block and ten for the row make 106, which passes the old best of 100, so
  // both numbers end equal.
  EXPECT_EQ(score->Score, 95 + 1 + 10);
  EXPECT_EQ(engine::Preferences::GetInt("Score"), 106);
  EXPECT_EQ(Digits(score->_score.Get()), "106");
  EXPECT_EQ(engine::Preferences::GetInt("HightScore"), 106);
  EXPECT_EQ(Digits(score->_hightscore.Get()), "106");
  EXPECT_NEAR(Find<game::ChangeBtn>()->Fill->fillAmount, 0.1f, 1e-5) << "one star, a tenth of the bar";
  EXPECT_NEAR(engine::Preferences::GetFloat("FillChangBlock"), 0.1f, 1e-5);
}

}  // namespace
