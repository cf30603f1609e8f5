#include "tests/game/score_fixture.h"

namespace scoretest {
namespace {

class ChangeBar : public ScoreScene {
 protected:
  // A bar restored at this fill, as a new scene would restore it.
  void StartAt(float fill, int banked = 0) {
    // Stored before the Step below, in which the new button reads them. The new button then takes
    // the place of the fixture's in changeBtn, while the score manager keeps pointing to the old
    // one.
    Preferences::SetFloat("FillChangBlock", fill);
    Preferences::SetInt("NumberOfBlockChanges", banked);
    Node* n = world.CreateNode("RestoredBtn");
    auto* btn = n->AddComponent<ChangeBtn>();
    btn->Fill = world.CreateNode("Fill", n)->AddComponent<ScreenImage>();
    btn->Effect = world.CreateNode("Effect", n);
    btn->_bgChangeCount = world.CreateNode("Badge", n);
    btn->ChangeCountText = btn->_bgChangeCount->AddComponent<TextLabel>();
    world.Step();
    changeBtn = btn;
  }
  void Stars(float stars, int frames = 200) {
    changeBtn->StartRoutine(changeBtn->UpdateFill(stars));
    Steps(frames);
  }
};

TEST_F(ChangeBar, StarsFillTheBarAndBankEveryFullBarThatMoreStarsOverflow) {
  struct Case {
    float fill, stars;
    float endFill;
    int banked, missionRuns;
    bool full;
  };
  const Case cases[] = {
      {0.5f, 7, 0.2f, 1, 1, false},                                // full with 2 left: banked, refilled to 0.2
      {0.5f, 5, 1.0f, 0, 1, true},                                 // exactly full: one change ready, nothing banked
      {0.9f, 25, 0.4f, 3, 3, false},                               // three runs: 24 left, then 14, then 4
      {0.2f, 3, 0.5f, 0, 1, false},  {0.7f, 3, 1.0f, 0, 1, true},  // tenths that add up to a full bar are a full bar
  };
  for (const Case& c : cases) {
    Preferences::SetInt("Mission_2", 0);
    StartAt(c.fill);
    Stars(c.stars);
    const std::string label = std::to_string(c.fill) + " + " + std::to_string(c.stars) + " stars";
    EXPECT_NEAR(changeBtn->Fill->fillAmount, c.endFill, 1e-4) << label;
    EXPECT_NEAR(Preferences::GetFloat("FillChangBlock"), c.endFill, 1e-4) << label;
    EXPECT_EQ(Preferences::GetInt("NumberOfBlockChanges"), c.banked) << label;
    EXPECT_EQ(Preferences::GetInt("Mission_2"), c.missionRuns) << label;
    EXPECT_EQ(changeBtn->Effect->ActiveSelf(), c.full) << label;
    EXPECT_EQ(changeBtn->_bgChangeCount->ActiveSelf(), c.banked > 0) << label;
    EXPECT_EQ(changeBtn->ChangeCountText->text, std::to_string(c.banked)) << label;
    if (c.full) {
      EXPECT_EQ(changeBtn->Fill->fillAmount, 1.f) << label << ": exactly full";
    }
  }
}

TEST_F(ChangeBar, TheBarFillsVisiblyAFewHundredthsAFrame) {
  StartAt(0);
  changeBtn->StartRoutine(changeBtn->UpdateFill(3));
  std::vector<float> seen;
  for (int i = 0; i < 12; ++i) world.Step(), seen.push_back(changeBtn->Fill->fillAmount);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i] - seen[i - 1], ChangeBtn::kFillStep + 1e-6f);
  EXPECT_NEAR(seen.back(), 0.3f, 1e-5);
  // Rules out a bar that waits and then jumps: more than five of the twelve frames must show a
  // value in between.
  EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](float f) { return f > 0 && f < 0.3f; }), 5);
}

TEST_F(ChangeBar, TheSceneStartRestoresBarHaloAndCounter) {
  StartAt(1.0f, 2);
  EXPECT_EQ(changeBtn->Fill->fillAmount, 1.f);
  EXPECT_TRUE(changeBtn->Effect->ActiveSelf());
  EXPECT_TRUE(changeBtn->_bgChangeCount->ActiveSelf());
  EXPECT_EQ(changeBtn->ChangeCountText->text, "2");

  LogCapture log;
  // Values out of range are logged and replaced by zero, not clamped: 3.5 becomes an empty bar,
  // not a full one.
  StartAt(3.5f, -4);
  EXPECT_EQ(changeBtn->Fill->fillAmount, 0.f);
  EXPECT_FALSE(changeBtn->Effect->ActiveSelf());
  EXPECT_FALSE(changeBtn->_bgChangeCount->ActiveSelf());
  EXPECT_TRUE(log.Contains("FillChangBlock 3.5"));
  EXPECT_TRUE(log.Contains("NumberOfBlockChanges -4"));
}

TEST_F(ChangeBar, AResetEmptiesTheBarAndStopsAFillUnderWay) {
  StartAt(0.9f, 1);
  changeBtn->StartRoutine(changeBtn->UpdateFill(4));
  // Long enough to be under way, too short to finish. Left alone, the 4 stars would bank a second
  // change and leave the bar at 0.3.
  Steps(3);
  Preferences::SetFloat("FillChangBlock", 0);  // the game over resets the stored bar
  Preferences::SetInt("NumberOfBlockChanges", 0);
  changeBtn->ResetFill();
  // Gives a routine that was not stopped time to write its values, which the checks below would
  // then find.
  Steps(60);
  EXPECT_EQ(changeBtn->Fill->fillAmount, 0.f);
  EXPECT_FALSE(changeBtn->Effect->ActiveSelf());
  EXPECT_EQ(changeBtn->ChangeCountText->text, "0");
  EXPECT_FALSE(changeBtn->_bgChangeCount->ActiveSelf());
  EXPECT_EQ(Preferences::GetFloat("FillChangBlock"), 0.f) << "the stopped fill stores nothing";
  EXPECT_EQ(Preferences::GetInt("NumberOfBlockChanges"), 0);
}

}  // namespace
}  // namespace scoretest
