#include <limits>

#include "engine/gfx/sprite_renderer.h"
#include "game/board/block_obj.h"
#include "game/flow/change_btn.h"
#include "game/flow/score_manager.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;
using engine::Node;

namespace {

class Scoring : public GameScene {
 protected:
  game::ScoreManager* Score() const { return Find<game::ScoreManager>(); }
};

TEST_F(Scoring, AStarBlockThatCompletesARowScoresOnScreenAndFillsTheChangeBar) {
  Cells row;
  for (int x = 1; x < 8; ++x) row.push_back({{x, 4}, 13});
  engine::Preferences::Open(data.Join("prefs.db"));
  engine::Preferences::SetInt("Score", 95);
  engine::Preferences::SetInt("HightScore", 100);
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
  EXPECT_EQ(score->Score, 95 + 1 + 10);
  EXPECT_EQ(engine::Preferences::GetInt("Score"), 106);
  EXPECT_EQ(Digits(score->_score.Get()), "106");
  EXPECT_EQ(engine::Preferences::GetInt("HightScore"), 106);
  EXPECT_EQ(Digits(score->_hightscore.Get()), "106");
  EXPECT_NEAR(Find<game::ChangeBtn>()->Fill->fillAmount, 0.1f, 1e-5) << "one star, a tenth of the bar";
  EXPECT_NEAR(engine::Preferences::GetFloat("FillChangBlock"), 0.1f, 1e-5);
}

// The world x range of a digit's opaque pixels, and its height.
struct Ink {
  float left, right, height;
};

Ink InkOf(const Node* digit) {
  const auto* renderer = digit->GetComponent<engine::Renderer2D>();
  engine::Vec2 lo, hi;
  renderer->LocalBounds(lo, hi);
  const auto* image = dynamic_cast<const engine::ScreenImage*>(renderer);
  const engine::Sprite& sprite = *(image ? image->sprite : dynamic_cast<const engine::SpriteRenderer*>(renderer)->sprite);
  const engine::Image& atlas = sprite.texture->image;
  int first = sprite.rect.w, last = -1;
  for (int x = 0; x < sprite.rect.w; ++x)
    for (int y = 0; y < sprite.rect.h; ++y)
      if (atlas.At(sprite.rect.x + x, sprite.rect.y + y)[3] >= 128) {
        first = std::min(first, x), last = std::max(last, x);
        break;
      }
  const engine::Vec2 size{(hi.x - lo.x) * digit->WorldScale().x, (hi.y - lo.y) * digit->WorldScale().y};
  const float unitsPerPixel = size.x / sprite.rect.w;
  const float left = digit->WorldPosition().x + lo.x * digit->WorldScale().x;
  return {left + first * unitsPerPixel, left + (last + 1) * unitsPerPixel, size.y};
}

// Between the ink of neighbouring digits, as shares of the digits' height.
std::vector<float> GapsBetweenDigits(const Node* parent, std::size_t count) {
  std::vector<float> gaps;
  for (std::size_t i = 1; i < count; ++i) {
    const Ink a = InkOf(parent->Child(i - 1)), b = InkOf(parent->Child(i));
    gaps.push_back((b.left - a.right) / a.height);
  }
  return gaps;
}

// A number reads as one word: neighbouring digits sit close, without gaps wider than a stroke and
// without running into one another; in the top bar and in a move's pop-up alike.
TEST_F(Scoring, TheScoreTheBestAndThePopUpAreSetAsNumbers) {
  Cells row;
  for (int x = 1; x < 8; ++x) row.push_back({{x, 4}, 13});
  engine::Preferences::Open(data.Join("prefs.db"));
  engine::Preferences::SetInt("Score", 153);
  engine::Preferences::SetInt("HightScore", 1111);
  engine::Preferences::Close();
  LaunchSavedGame(row, {kSingle, kSingle, kSingle});
  RunUntilOpen();
  Drag(0, FingerOver(0, 0, 4));
  StepFor(0.35);
  const Node* popup = nullptr;
  for (std::size_t i = 0; i < Score()->node()->ChildCount(); ++i)
    if (Score()->node()->Child(i)->name == "ScoreEffect(Clone)") popup = Score()->node()->Child(i);
  ASSERT_TRUE(popup);
  const std::pair<const Node*, std::size_t> numbers[] = {{Score()->_score.Get(), 3}, {Score()->_hightscore.Get(), 4}, {popup, 2}};
  for (const auto& [parent, count] : numbers)
    for (const float gap : GapsBetweenDigits(parent, count)) {
      EXPECT_LE(gap, 0.12f) << parent->name;
      EXPECT_GE(gap, -0.02f) << parent->name;
    }
}

}  // namespace

namespace {

// A tampered store near the top of the int range: the count-up saturates instead of wrapping to
// a negative score, and the display holds its nine digits.
TEST_F(Scoring, AScoreNearTheTopOfTheRangeCountsUpWithoutWrapping) {
  constexpr int kNearTop = std::numeric_limits<int>::max() - 5;
  Cells row;
  for (int x = 1; x < 8; ++x) row.push_back({{x, 4}, 13});
  engine::Preferences::Open(data.Join("prefs.db"));
  engine::Preferences::SetInt("Score", kNearTop);
  engine::Preferences::SetInt("HightScore", kNearTop);
  engine::Preferences::Close();
  LaunchSavedGame(row, {kSingle, kSingle, -1});
  RunUntilOpen();
  engine::LogCapture log;
  Drag(0, FingerOver(0, 0, 4));  // a block and a line: 11 points, past the top
  StepFor(1.0);
  EXPECT_FALSE(log.Contains("cannot be drawn"));
  EXPECT_EQ(Score()->Score, std::numeric_limits<int>::max());
  EXPECT_EQ(engine::Preferences::GetInt("Score"), std::numeric_limits<int>::max());
  EXPECT_EQ(engine::Preferences::GetInt("HightScore"), std::numeric_limits<int>::max());
  EXPECT_EQ(Digits(Score()->_score.Get()), "999999999");
}

}  // namespace
