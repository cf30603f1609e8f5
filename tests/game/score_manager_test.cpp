#include "tests/game/score_fixture.h"

namespace scoretest {
namespace {

TEST_F(ScoreScene, AFirstClearingMoveScoresItsBlocksAndTenForTheLine) {
  Move({{0, 3}, {1, 3}, {2, 3}}, {3});
  // Three placed cells give 3 points and one line gives 10, at a combo of 1: 3 + 10 = 13.
  EXPECT_EQ(score->Score, 13);
  EXPECT_EQ(Preferences::GetInt("Score"), 13);
  EXPECT_EQ(score->Combo(), 1);
  EXPECT_TRUE(Copies("ComboEffect").empty()) << "no banner for a first clearing move";
  ASSERT_EQ(Copies("ScoreEffect").size(), 1u);
  // The pop-up shows the line points alone, so 10 and not the 13 that the move added.
  EXPECT_EQ(Shown(Copies("ScoreEffect")[0]), "10");
  EXPECT_EQ(Copies("ScoreEffect")[0]->Child(0)->GetComponent<SpriteRenderer>()->color, Color::Rgb(255, 150, 0))
      << "tinted with the piece's effect colour";
  EXPECT_EQ(Played(), std::vector<std::string>{"Explode1"});
  EXPECT_FALSE(Cell(0, 3)->CheckY || Cell(0, 3)->CrashY) << "the flags are consumed";
  Steps(60);
  EXPECT_TRUE(Copies("ScoreEffect").empty()) << "the pop-up goes after 1.2 s";
}

TEST_F(ScoreScene, ARowAndAColumnOnTheNextMoveScoreDoubledWithBannerPraiseAndShake) {
  // Leaves the combo at 1, so the next clearing move counts as combo 2.
  ClearOneRow();
  // Sounds and jolts of the first move are dropped here, so the exact lists compared at the end
  // hold only what the second move caused.
  device.ClearHistory();
  jolts.clear();
  const int before = score->Score;
  Move({{4, 4}, {5, 4}}, {4}, {4}, 10);
  ASSERT_EQ(Copies("ComboEffect").size(), 1u) << "the banner comes with the line count";
  Node* banner = Copies("ComboEffect")[0];
  // The banner's third child shows the combo as a digit, through the sprite of that name.
  EXPECT_EQ(banner->Child(2)->GetComponent<SpriteRenderer>()->sprite->name, "2");
  EXPECT_NEAR(banner->WorldPosition().y, -1.6f, 1e-5);
  // The effects come in stages: the banner is there before these steps, the shake after ten of
  // them, and the final score is read after twenty more.
  Steps(10);
  EXPECT_TRUE(shake->IsShaking()) << "from the line points on";
  Steps(20);
  // Only the line points are multiplied: 2 cells stay 2, while 30 becomes 60.
  EXPECT_EQ(score->Score, before + 2 + 60) << "30 for two lines, times combo 2";
  EXPECT_EQ(score->Combo(), 2);
  EXPECT_EQ(Shown(Copies("ScoreEffect").back()), "60");
  EXPECT_TRUE(score->_comboCrashEffect->ActiveSelf());
  EXPECT_TRUE(score->_comboCrashEffect->Child(0)->ActiveSelf());
  EXPECT_EQ(Played(), (std::vector<std::string>{"Explode2", "Good"}));
  EXPECT_EQ(jolts, (std::vector<std::pair<int, int>>{{60, 100}}));
}

TEST_F(ScoreScene, AMoveThatClearsNothingEndsTheCombo) {
  ClearOneRow();
  // One cell is placed and no line completed, which takes the combo from 1 back to 0.
  Move({{5, 5}});
  EXPECT_EQ(score->Combo(), 0);
  Move({}, {}, {});  // an empty list scores nothing either
  const int before = score->Score;
  ClearOneRow();
  // One cell and one line at combo 1. Had the combo survived the two moves before, the line would
  // bring 20 instead of 10.
  EXPECT_EQ(score->Score, before + 1 + 10) << "no multiplier";
  EXPECT_EQ(score->Combo(), 1);
}

TEST_F(ScoreScene, LinePointsPraiseAndSoundsFollowTheLineCount) {
  struct Case {
    std::vector<int> rows, columns;
    int points;
    int variant;  // child of the multi-line effect; -1 none
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {{2}, {}, 10, -1, {"Explode1"}},
      {{2}, {5}, 30, 0, {"Explode2", "Good"}},
      {{1, 2}, {5}, 60, 1, {"Explode3", "Great"}},
      {{1, 2}, {5, 6}, 100, 2, {"Explode4", "Perfect"}},
      {{1, 2, 3}, {5, 6}, 150, 3, {"Explode5", "Incredible"}},
      {{1, 2, 3}, {5, 6, 7}, 210, 3, {"Explode6"}},
  };
  for (const Case& c : cases) {
    Move({{0, 0}});  // a combo of 1
    for (std::size_t i = 0; i < 4; ++i) score->_comboCrashEffect->Child(i)->SetActive(false);
    device.ClearHistory();
    const int before = score->Score;
    std::vector<std::pair<int, int>> cells;
    for (int y : c.rows) cells.emplace_back(c.columns.empty() ? 0 : c.columns[0], y);
    for (int x : c.columns) cells.emplace_back(x, c.rows[0]);
    Move(cells, c.rows, c.columns);
    const int lines = static_cast<int>(c.rows.size() + c.columns.size());
    EXPECT_EQ(score->Score - before, static_cast<int>(cells.size()) + c.points) << lines << " lines";
    EXPECT_EQ(Played(), c.sounds) << lines << " lines";
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(score->_comboCrashEffect->Child(i)->ActiveSelf(), i == c.variant) << lines << " lines, child " << i;
  }
}

TEST_F(ScoreScene, SoundOffSilencesTheMoveButScoresAndShowsIt) {
  // This stored switch is what mutes the move. It has to be set before the move plays its sounds.
  Preferences::SetInt("Sounce", 0);
  Move({{0, 3}, {1, 3}}, {3}, {1});
  EXPECT_EQ(score->Score, 2 + 30);
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(Copies("ScoreEffect").size(), 1u);
  EXPECT_TRUE(score->_comboCrashEffect->Child(0)->ActiveSelf());
}

TEST_F(ScoreScene, ThePopUpSitsMidwayBetweenTheCompletingCells) {
  // Cells at columns 0 and 3 of a completed row: column 0 counts as a column like any other.
  Move({{0, 2}, {3, 2}}, {2}, {}, 20);
  ASSERT_EQ(Copies("ScoreEffect").size(), 1u);
  // The midpoint of the two cells: x is (0 + 3) / 2 = 1.5 and y stays 2.
  EXPECT_EQ(Copies("ScoreEffect")[0]->localPosition, (Vec3{1.5f, 2, 0}));
  Move({{4, 6}, {4, 7}}, {}, {4}, 20);
  // For the column, y is (6 + 7) / 2 = 6.5. The newest copy is read, whether or not the first
  // pop-up is still up.
  EXPECT_EQ(Copies("ScoreEffect").back()->localPosition, (Vec3{4, 6.5f, 0}));
}

TEST_F(ScoreScene, StarsOfAScoringMoveGoToTheChangeBar) {
  ScoreManager::StarCrashCount = 3;
  ClearOneRow();
  EXPECT_EQ(ScoreManager::StarCrashCount, 0);
  // Three stars fill the bar by 0.3, a tenth for each, and the count is back at zero so that they
  // aren't paid in again.
  EXPECT_NEAR(changeBtn->Fill->fillAmount, 0.3f, 1e-5);
  EXPECT_EQ(Preferences::GetInt("Mission_2"), 1);
}

// The best is stored once, with the move's points (a kill during the count-up loses none of it);
// its digits follow the displayed score frame by frame.
TEST_F(ScoreScene, TheBestIsStoredWithThePointsAndItsDigitsFollowTheCountUp) {
  Preferences::SetInt("HightScore", 5);
  score->StartRoutine(score->LerpScore(20));
  EXPECT_EQ(Preferences::GetInt("Score"), 20) << "stored at once";
  EXPECT_EQ(Preferences::GetInt("HightScore"), 20) << "stored at once";
  EXPECT_EQ(Preferences::GetInt("Mission_1"), 20) << "stored at once";
  const auto shownBest = [&] {
    std::string out;
    for (std::size_t i = 0; i < bestParent->ChildCount(); ++i)
      if (bestParent->Child(i)->ActiveSelf()) out += bestParent->Child(i)->GetComponent<ScreenImage>()->sprite->name;
    return out;
  };
  int passed = 0;
  for (int i = 0; i < 25; ++i) {
    world.Step();
    if (score->Score <= 5) continue;
    ++passed;
    EXPECT_EQ(shownBest(), std::to_string(score->Score)) << "frame " << i;
  }
  EXPECT_GT(passed, 5) << "counted up over several frames";
  EXPECT_EQ(score->Score, 20);
  EXPECT_EQ(shownBest(), "20");
}

TEST_F(ScoreScene, QuickMovesLoseNoPointsToACountUpUnderWay) {
  score->StartRoutine(score->LerpScore(score->Score + 100));
  Steps(5);  // the display is part of the way there
  ASSERT_LT(score->Score, 100);
  // The argument is built on the displayed score, not on the pending total. With 40 on display it
  // would be 44, yet the result must be 104: the 4 are added to the unfinished target of 100.
  score->StartRoutine(score->LerpScore(score->Score + 4));
  Steps(30);
  EXPECT_EQ(score->Score, 104);
  EXPECT_EQ(Preferences::GetInt("Score"), 104);
}

TEST_F(ScoreScene, DigitsAreReusedSideBySideAndCentredUnderTheHolder) {
  const Vec3 rest = scoreParent->WorldPosition();
  score->SetScoreText(7, scoreParent);
  EXPECT_EQ(scoreParent->WorldPosition(), rest) << "one digit does not move its parent";
  ASSERT_EQ(scoreParent->ChildCount(), 1u);
  EXPECT_EQ(scoreParent->Child(0)->GetComponent<ScreenImage>()->size, (Vec2{0.8f, 0.4f})) << "native size";

  score->SetScoreText(123, scoreParent);
  ASSERT_EQ(scoreParent->ChildCount(), 3u);
  const Node* first = scoreParent->Child(0);
  const Node* last = scoreParent->Child(2);
  // Widths 0.2, 0.3, 0.4: the digits touch.
  EXPECT_NEAR(scoreParent->Child(1)->localPosition.x - first->localPosition.x, 0.25f, 1e-5);
  EXPECT_NEAR(last->localPosition.x - scoreParent->Child(1)->localPosition.x, 0.35f, 1e-5);
  EXPECT_NEAR((first->WorldPosition().x + last->WorldPosition().x) / 2, scoreParent->Parent()->WorldPosition().x, 1e-5);
  EXPECT_FLOAT_EQ(scoreParent->WorldPosition().y, rest.y);

  const Node* reused = scoreParent->Child(0);
  score->SetScoreText(456, scoreParent);
  EXPECT_EQ(scoreParent->ChildCount(), 3u);
  // The same node must serve again, so a new number with as many digits changes sprites instead of
  // creating nodes.
  EXPECT_EQ(scoreParent->Child(0), reused);
}

TEST_F(ScoreScene, TheSceneStartShowsTheStoredScoresAndClearsTheStarCount) {
  Preferences::SetInt("Score", 42);
  Preferences::SetInt("HightScore", 900);
  ScoreManager::StarCrashCount = 4;
  Node* n = world.CreateNode("Second");
  auto* other = n->AddComponent<ScoreManager>();
  other->_numberYellow = score->_numberYellow;
  other->_numberObj = score->_numberObj;
  other->_score = world.CreateNode("S", n);
  other->_hightscore = world.CreateNode("H", n);
  // The second manager reads the preferences in its first step, so the stored values and its node
  // references have to be in place before this.
  world.Step();
  EXPECT_EQ(other->Score, 42);
  EXPECT_EQ(ScoreManager::StarCrashCount, 0);
  EXPECT_EQ(other->_score->ChildCount(), 2u);
  EXPECT_EQ(other->_hightscore->ChildCount(), 3u);
}

}  // namespace
}  // namespace scoretest
