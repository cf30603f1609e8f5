#include <array>
#include <set>
#include <string>
#include <utility>

#include "app/scene/second_chance_panel.h"
#include "engine/store/files.h"
#include "engine/gfx/particle_system.h"
#include "game/board/block_obj.h"
#include "game/board/cell_obj.h"
#include "game/board/grid_data.h"
#include "game/board/level_file.h"
#include "game/flow/change_btn.h"
#include "game/flow/change_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/score_manager.h"
#include "game/flow/second_chance_controller.h"
#include "packages/adnet_shared/ad_screen.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/nim_helper.h"
#include "tests/e2e/ad_fill.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;
using engine::Preferences;

namespace {

constexpr int kScore = 321;

// A board without a free cell: no tray piece fits, so the game is over on the first test.
Cells FullBoard() {
  Cells cells;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) cells.push_back({{x, y}, 11});
  return cells;
}

class SecondChance : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    SetVideoFill(100);
  }
  void TearDown() override {
    GameScene::TearDown();
    SetVideoFill(90);
    adnet::AdScreen::Clear();
  }

  // A running game of kScore points stuck on a full board, up to the second-chance panel (or
  // to the game-over sweep when there is no panel to show).
  void StartStuck(std::uint64_t seed = 11, const Cells& board = FullBoard()) {
    Preferences::Open(data.Join("prefs.db"));
    Preferences::SetInt("Score", kScore);
    Preferences::Close();
    LaunchSavedGame(board, {kSquare3, kFiveInARow, kFiveTall}, {0, 0, 0}, seed);
    world->Step();
    sdk::NIMhelper::Instance()->statusInitNim = 1;  // analytics on, as once the services are up
    for (int i = 0; i < 300 && !PanelShown() && !SweepStarted(); ++i) world->Step();
    StepFor(0.5);  // the panel has settled
  }

  engine::Node* Panel() const { return Find<game::GameController>()->_secondChanePanel.Get(); }
  bool PanelShown() const { return Panel()->ActiveSelf(); }
  bool SweepStarted() const { return Find<game::GameController>()->_panel->ActiveSelf(); }
  void Press(const std::string& button) { Tap(Panel()->FindChild("Card/" + button)->WorldPosition()); }

  std::set<std::pair<int, int>> FreeCells() const {
    std::set<std::pair<int, int>> free;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (!Grid()->BlockObjs[x][y]) free.insert({x, y});
    return free;
  }

  engine::LogCapture log;
};

TEST_F(SecondChance, AWatchedVideoRestoresTheScoreClearsFiveByFourAndTestsTheBoardAgain) {
  // Seeds give different places; each must be a 5 x 4 block inside columns 0-6 and rows 2-7.
  std::set<std::pair<int, int>> corners;
  for (std::uint64_t seed : {11u, 12u, 13u, 14u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    FreshInstall();
    StartStuck(seed);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Preferences::GetInt("Score"), 0) << "the game-over branch has banked the score";

    Press("Watch");
    ASSERT_TRUE(adnet::AdScreen::Overlay().has_value()) << "the rewarded video is up";
    EXPECT_TRUE(EventLogged("Ads_second_change"));
    StepFor(0.3);
    EXPECT_FALSE(PanelShown()) << "the panel goes once the choice is made";
    EndVideo(true);
    EXPECT_EQ(Preferences::GetInt("Score"), kScore);
    EXPECT_EQ(FreeCells().size(), 0u) << "the blocks go a moment after the video";
    StepFor(game::SecondChanceController::kClearDelay + 0.1);

    const auto free = FreeCells();
    ASSERT_EQ(free.size(), 20u);
    const auto [left, bottom] = *free.begin();
    for (int x = left; x < left + 5; ++x)
      for (int y = bottom; y < bottom + 4; ++y) EXPECT_TRUE(free.count({x, y})) << x << "," << y;
    EXPECT_LE(left + 4, 6);
    EXPECT_GE(bottom, 2);
    corners.insert({left, bottom});

    // The end-of-game test ran again: a piece fits, so the cleared board is the saved game.
    StepFor(0.5);
    std::string saved;
    ASSERT_TRUE(engine::Files::ReadAllText(data.Join("GamePlay.json"), saved));
    game::DataJs d;
    std::string error;
    ASSERT_TRUE(game::ParseLevelText(saved, d, error)) << error;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) EXPECT_EQ((*d.Level)[game::LevelIndex(x, y)] == 0, free.count({x, y}) == 1) << x << "," << y;
    EXPECT_FALSE(SweepStarted());
  }
  EXPECT_GT(corners.size(), 1u) << "the place is drawn at random";
}

// A saved board of the tray pieces' three colours, in columns: each cleared block splashes in the
// effect colour that a piece of its colour carries, as it would clearing a line.
TEST_F(SecondChance, TheClearSplashesEachBlockInItsOwnColour) {
  Cells board;
  std::array<engine::Color, 3> colours;
  const int codes[] = {13, 16, 17};  // the colours of the square, the bar and the column
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) board.push_back({{x, y}, codes[x % 3]});
  StartStuck(11, board);
  ASSERT_TRUE(PanelShown());
  for (int slot = 0; slot < 3; ++slot) {
    const auto* block = Slot(slot)->Block->Child(0)->GetComponent<game::BlockObj>();
    ASSERT_EQ(block->Model.BlockColor, codes[slot] % 10);
    colours[slot] = block->EffectColor.par_color;
  }
  Press("Watch");
  StepFor(0.3);
  EndVideo(true);
  StepFor(game::SecondChanceController::kClearDelay + 0.1);
  const auto free = FreeCells();
  ASSERT_EQ(free.size(), 20u);
  for (const auto& [x, y] : free) {
    const auto* glow = Cell(x, y)->_crashEffect->Child(0)->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(glow->startColor, colours[x % 3]) << x << "," << y;
  }
}

// Each way of not taking the second chance ends the game as it stood.
TEST_F(SecondChance, DecliningSkippingTheVideoOrLettingTheCountdownRunOutEndsTheGame) {
  enum class Refusal { DeclineButton, VideoSkipped, CountdownOver };
  for (const Refusal refusal : {Refusal::DeclineButton, Refusal::VideoSkipped, Refusal::CountdownOver}) {
    SCOPED_TRACE(static_cast<int>(refusal));
    FreshInstall();
    StartStuck();
    ASSERT_TRUE(PanelShown());
    switch (refusal) {
      case Refusal::DeclineButton: Press("Decline"); break;
      case Refusal::VideoSkipped:
        Press("Watch");
        ASSERT_TRUE(adnet::AdScreen::Overlay().has_value());
        EndVideo(false);
        break;
      case Refusal::CountdownOver: StepFor(app::SecondChancePanel::kCountdownSeconds); break;
    }
    StepFor(0.3);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(SweepStarted()) << "the game-over sweep runs";
    EXPECT_EQ(Preferences::GetInt("Score"), 0) << "the score stays banked";
    EXPECT_TRUE(FreeCells().empty()) << "nothing is cleared";
  }
}

TEST_F(SecondChance, WithoutAVideoToShowThereIsNoPanelOrTheGameEndsAtOnceWithoutAnalytics) {
  SetVideoFill(0);
  StartStuck();
  EXPECT_FALSE(PanelShown()) << "no video loaded: straight to the sweep";
  EXPECT_TRUE(SweepStarted());

  // A video loaded, but the interval since the last one has not passed when the player asks.
  FreshInstall();
  SetVideoFill(100);
  StartStuck();
  ASSERT_TRUE(PanelShown());
  sdk::AdsHelper::Instance()->clock = [] { return std::int64_t{0}; };
  Press("Watch");
  EXPECT_FALSE(adnet::AdScreen::Overlay().has_value());
  EXPECT_TRUE(SweepStarted()) << "the game ends at once";
  EXPECT_FALSE(EventLogged("Ads_second_change"));
  EXPECT_EQ(Preferences::GetInt("Score"), 0);
}

// From the moment the game is lost, change mode is off, whether it was on before, with the chooser
// open, or asked for in the wait before the second-chance decision: no changed piece can reopen
// the lost board, save it over the new game's record or end the game a second time.
TEST_F(SecondChance, ALostGameTakesNoPieceChangeUntilTheSecondChanceIsGranted) {
  enum class Before { Nothing, ChangeMode, ChooserOpen };
  struct Case {
    const char* what;
    Before before;
    int piece;  // picked in the chooser, if it is open; on its first page
  };
  const Case cases[] = {
      {"change pressed in the wait, a piece that fits", Before::Nothing, kSingle},
      {"change mode entered before the loss, a piece that fits nowhere", Before::ChangeMode, kDomino},
      {"the chooser open at the loss, a piece that fits", Before::ChooserOpen, kSingle},
  };
  // Full but for cell (0, 0): none of the tray's pieces fits, a single block would.
  Cells board = FullBoard();
  std::erase_if(board, [](const auto& cell) { return cell.first == std::pair{0, 0}; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshInstall();
    Preferences::Open(data.Join("prefs.db"));
    Preferences::SetInt("Score", kScore);
    Preferences::SetFloat("FillChangBlock", 1.0f);
    Preferences::Close();
    LaunchSavedGame(board, {kSquare3, kFiveInARow, kFiveTall});
    world->Step();
    sdk::NIMhelper::Instance()->statusInitNim = 1;
    auto* change = Find<game::ChangeController>();
    const engine::Vec3 changeButton = Find<game::ChangeBtn>()->node()->WorldPosition();
    log.Clear();

    // While the board is being built, before the end-of-game test finds it lost.
    if (c.before != Before::Nothing) Tap(changeButton);
    if (c.before == Before::ChooserOpen) Tap(Slot(0)->node()->WorldPosition());
    SecondsUntil([&] { return log.Count("gameOver") > 0; });
    const double lost = world->time.now;
    EXPECT_FALSE(change->IsChange);
    EXPECT_FALSE(change->node()->ActiveSelf()) << "the chooser closes";

    // The wait before the decision: the change button, a slot and, 0.4 s in, the chooser's piece.
    if (c.before == Before::Nothing) Tap(changeButton);
    if (c.before != Before::ChooserOpen) Tap(Slot(0)->node()->WorldPosition());
    StepFor(lost + 0.4 - world->time.now);
    if (change->node()->ActiveSelf()) {
      const engine::Node* page = change->_conten->Child(0);
      Tap(page->Child(static_cast<std::size_t>(c.piece))->WorldPosition());
    }
    StepFor(1.0);

    EXPECT_EQ(Slot(0)->Block->name, "Block_15(Clone)") << "no piece was changed";
    EXPECT_FALSE(change->IsChange);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(change->_arrow[slot]->ActiveSelf()) << slot;
    EXPECT_FALSE(Find<game::BlockMoveController>()->InputOpen()) << "the tray stays closed";
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(SweepStarted()) << "the game is not ended a second time under the offer";
    EXPECT_EQ(log.Count("gameOver"), 1u);
    EXPECT_EQ(EventCount("GameOver"), 1u);
    EXPECT_EQ(EventCount("game_over"), 1u);

    // Declined: the next game starts on an empty board at 0.
    Press("Decline");
    SecondsUntil([&] { return Find<game::GameController>()->_gameOver->ActiveSelf(); });
    StepFor(0.5);
    if (adnet::AdScreen::Overlay()) EndVideo(true);  // the full-screen ad after the panel
    const engine::Ref<game::GameController> before(Find<game::GameController>());
    Tap(world->FindNode("Gameplay/GameOver/Frame/Card/Restart")->WorldPosition());
    ASSERT_FALSE(before) << "the scene was loaded again";
    RunUntilOpen();
    EXPECT_EQ(FreeCells().size(), 64u);
    EXPECT_EQ(Preferences::GetInt("Score"), 0);
  }
}

}  // namespace
