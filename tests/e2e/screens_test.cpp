#include <algorithm>
#include <string>
#include <vector>

#include "app/scene/screen_layout.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/gfx/screen_image.h"
#include "engine/input/clickable.h"
#include "engine/store/files.h"
#include "game/board/grid_data.h"
#include "game/board/grid_manager.h"
#include "game/board/level_file.h"
#include "game/flow/audio_controller.h"
#include "game/flow/game_over.h"
#include "game/flow/pause.h"
#include "game/flow/score_manager.h"
#include "game/missions/achievement_ctrl.h"
#include "game/missions/mission_log.h"
#include "packages/device_plugin/native_ad_cards.h"
#include "packages/device_plugin/plugin_control.h"
#include "packages/games_service/games_service.h"
#include "packages/games_service/leaderboard_screen.h"
#include "packages/games_service/service_settings.h"
#include "sdk/device/social_helper.h"
#include "sdk/device/url_opener.h"
#include "tests/e2e/ad_fill.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;
using engine::Preferences;

namespace {

constexpr int kOpenFrames = 30;  // the panel's pop-in

class Screens : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    engine::AudioDevice::Set(&audio);
    device_plugin::PluginControl::Reset();
    device_plugin::PluginControl::SetSynchronous(true);
    games_service::GamesService::Reset();
    games_service::ServiceControl::SetSynchronous(true);
    sdk::UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
  }
  // The address handler captures this and the audio device is a member, so both registrations have
  // to be removed before the fixture is destroyed.
  void TearDown() override {
    GameScene::TearDown();
    sdk::UrlOpener::SetHandler(nullptr);
    games_service::LeaderboardScreen::Hide();
    games_service::ServiceControl::ResetSettings();
    games_service::GamesService::Reset();
    device_plugin::PluginControl::Reset();
    engine::AudioDevice::Set(nullptr);
  }

  // A later launch (the tutorial is behind), with these values stored first.
  void LaunchGame(const std::vector<std::pair<const char*, int>>& ints = {}) {
    Preferences::Open(data.Join("prefs.db"));
    Preferences::SetInt("StartRunGame", 1);
    Preferences::SetInt("TutCount", 4);
    Preferences::SetInt("Sounce", 1);
    Preferences::SetInt("Music", 1);
    // The caller's values come last, so they can override the defaults above, such as the sound
    // and music switches.
    for (auto [key, value] : ints) Preferences::SetInt(key, value);
    Preferences::Close();
    Launch();
    RunUntilOpen();
  }

  // A missing path is reported by name but does not stop the test: an ASSERT is not possible in a
  // function that returns a value, so callers still receive null.
  engine::Node* Node(const std::string& path) const {
    engine::Node* n = world->FindNode(path);
    EXPECT_NE(n, nullptr) << path;
    return n;
  }
  void TapOn(const std::string& path) { Tap(Node(path)->WorldPosition()); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world->Step();
  }

  void OpenPause() {
    TapOn("Gameplay/Content/TopPanel/PauseButton");
    Run(kOpenFrames);
  }
  // What the game controller does once the game is lost and swept.
  // As the game-over branch does: the new-game record first, then the panel's score.
  void ShowGameOver() {
    game::GridManager::SaveLevel("GamePlay", game::GameController::NewGameRecord(Find<game::ScoreManager>()));
    engine::Node* panel = Node("Gameplay/GameOver");
    panel->GetComponent<game::UI::GameOver>()->ShowScore();
    panel->SetActive(true);
    Run(kOpenFrames);
  }

  std::string SpriteOf(const std::string& path) const {
    const auto* img = world->FindNode(path)->GetComponent<engine::ScreenImage>();
    return img && img->sprite ? img->sprite->name : "";
  }
  // The number drawn under a digits parent, from its digit sprites.
  std::string Digits(const engine::Node* parent) const {
    std::string out;
    for (const auto& d : parent->Children())
      if (const auto* img = d->GetComponentInChildren<engine::ScreenImage>(true); d->ActiveSelf() && img && img->sprite)
        out += img->sprite->name;
    return out;
  }
  bool NativeAdShown() const {
    for (const auto& card : device_plugin::NativeAdCards::Shown())
      if (card.y == 0.0151f && card.height == 0.3577f && card.width == 0.9f && card.x == 0) return true;
    return false;
  }

  engine::RecordingAudioDevice audio;
  std::vector<std::string> opened;
};

struct LostGame {
  int score, best;
  int bestAfter;
};

class GameOverScore : public Screens, public ::testing::WithParamInterface<LostGame> {};

// Every lost game sends the best, a best made in it included; the sign-in that the leaderboard
// button starts takes the kept score with it. Both numbers are drawn and the running score is
// cleared.
TEST_P(GameOverScore, SendsTheBestAndDrawsBothNumbers) {
  const LostGame c = GetParam();
  LaunchGame({{"Score", c.score}, {"HightScore", c.best}});
  ShowGameOver();
  sdk::SocialHelper* social = sdk::SocialHelper::Instance();
  EXPECT_EQ(social->flagAuthent, sdk::SocialHelper::kSubmitScore) << "kept until a sign-in";
  EXPECT_EQ(social->pointtoSubmit, c.bestAfter);
  EXPECT_EQ(Preferences::GetInt("HightScore"), c.bestAfter);
  EXPECT_EQ(Preferences::GetInt("Score"), 0);
  auto* panel = Find<game::UI::GameOver>();
  EXPECT_EQ(Digits(panel->_scoreParent.Get()), std::to_string(c.score));
  EXPECT_EQ(Digits(panel->_hightscoreParent.Get()), std::to_string(c.bestAfter));

  TapOn("Gameplay/GameOver/Frame/Card/LeadBoard");
  Run(2);
  ASSERT_TRUE(games_service::LeaderboardScreen::IsShown());
  const auto& boards = games_service::LeaderboardScreen::View().boards;
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(boards[0].rows, (std::vector<games_service::LeaderboardRow>{{"You", c.bestAfter}}));
}

INSTANTIATE_TEST_SUITE_P(Scores, GameOverScore,
                         ::testing::Values(LostGame{500, 800, 800}, LostGame{900, 900, 900}, LostGame{1374, 1000, 1374}));

// The losing move's line points are still counting up when the game is found lost; the best
// they make still raises the score missions and the top bar, and reaches the leaderboard.
TEST_F(Screens, TheLosingMovesPointsRaiseTheBestItsMissionsAndTheLeaderboard) {
  Cells full;  // full but for (0, 0) and (1, 0)
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (y != 0 || x > 1) full.push_back({{x, y}, 11});
  Preferences::Open(data.Join("prefs.db"));
  for (const char* key : {"Score", "HightScore", "Mission_1"}) Preferences::SetInt(key, 495);
  Preferences::Close();
  SetVideoFill(0);  // no second chance: straight to the game-over panel
  LaunchSavedGame(full, {0 /* one block */, 15 /* 3 x 3 */, -1});
  RunUntilOpen();

  Drag(0, FingerOver(0, 0, 0));  // completes column 0: 1 + 10 points, and the 3 x 3 fits nowhere
  SecondsUntil([&] { return Node("Gameplay/GameOver")->ActiveSelf(); });
  EXPECT_EQ(Preferences::GetInt("HightScore"), 506);
  EXPECT_EQ(Preferences::GetInt("Mission_1"), 506);
  auto* ctrl = Find<game::AchievementCtrl>();
  const auto& names = ctrl->AchievementData->Name;
  const auto warmUp = std::find(names.begin(), names.end(), "Warm Up") - names.begin();
  EXPECT_TRUE(ctrl->AchievementData->IsComplete[warmUp]) << "its threshold of 500 lies in the last move's points";
  EXPECT_EQ(Find<game::MissionLog>()->_name->text, "Warm Up");
  EXPECT_EQ(Digits(Find<game::ScoreManager>()->_hightscore.Get()), "506") << "the top bar's best";

  TapOn("Gameplay/GameOver/Frame/Card/LeadBoard");
  Run(2);
  ASSERT_TRUE(games_service::LeaderboardScreen::IsShown());
  const auto& boards = games_service::LeaderboardScreen::View().boards;
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(boards[0].rows, (std::vector<games_service::LeaderboardRow>{{"You", 506}}));
  for (adnet::Network* n : StandInNetworks()) n->Reset();
}

TEST_F(Screens, TheGameOverPanelHoldsThePiecesAndPutsANativeAdInTheBannersPlace) {
  LaunchGame();
  // Asserted first, so that the true value below can only come from showing the panel.
  ASSERT_FALSE(game::BlockMoveController::IsInitGame);
  ShowGameOver();
  EXPECT_TRUE(game::BlockMoveController::IsInitGame);
  EXPECT_TRUE(NativeAdShown());
}

TEST_F(Screens, TheGameOverButtonsRateShowTheLeaderboardAndPlayAgain) {
  engine::LogCapture log;
  LaunchGame({{"Score", 40}, {"HightScore", 300}, {"NumberOfBlockChanges", 2}});
  // LaunchGame takes integers only, so this float is stored once the game runs; the restart below
  // must clear it.
  Preferences::SetFloat("FillChangBlock", 0.5f);
  ShowGameOver();

  TapOn("Gameplay/GameOver/Frame/Card/Rate");
  EXPECT_TRUE(log.Contains("rate"));
  ASSERT_EQ(opened.size(), 1u);
  // rfind with position 0 matches only at the start, so this tests the prefix whatever package id
  // follows.
  EXPECT_EQ(opened[0].rfind("market://details?id=", 0), 0u) << opened[0];
  TapOn("Gameplay/GameOver/Frame/Card/LeadBoard");
  EXPECT_TRUE(games_service::LeaderboardScreen::IsShown());
  games_service::LeaderboardScreen::Hide();
  // The leaderboard is modal; hidden and given two frames to leave the scene, it cannot take the
  // tap on Restart.
  Run(2);

  // A Ref turns false once its object is destroyed, so it detects the reload even though Find
  // would return the new controller.
  const engine::Ref<game::GameController> before(Find<game::GameController>());
  TapOn("Gameplay/GameOver/Frame/Card/Restart");
  EXPECT_FALSE(before) << "the scene was loaded again";
  EXPECT_EQ(Preferences::GetInt("NumberOfBlockChanges"), 0);
  EXPECT_EQ(Preferences::GetFloat("FillChangBlock"), 0.f);
  EXPECT_EQ(Preferences::GetInt("Score"), 0);
  EXPECT_EQ(Preferences::GetInt("HightScore"), 300);
  EXPECT_FALSE(NativeAdShown());
  EXPECT_FALSE(Node("Gameplay/GameOver")->ActiveSelf());
}

struct ScreenCase {
  int width, height;
  float size;
  bool tall;
  bool trayAtTallSpot;  // the screen fit's own tray spot leaves the slots clear of the banner
};

class ScreenFitCase : public Screens, public ::testing::WithParamInterface<ScreenCase> {};

// Screens taller than about 1.822 : 1 get a longer backdrop, a lower top bar and a lower tray, but
// never so low that the banner along the bottom edge covers the slots.
TEST_P(ScreenFitCase, TheCameraFollowsTheRatioAndTallScreensGetMoreRoom) {
  const ScreenCase c = GetParam();
  engine::Screen::Set(c.width, c.height);
  LaunchGame();
  const engine::Camera* cam = engine::Camera::Main();
  EXPECT_FLOAT_EQ(cam->orthographicSize, c.size);
  const engine::Node* tray = Node("Gameplay/Content/Spawner");
  const engine::Node* backdrop = Node("Backdrop");
  EXPECT_FLOAT_EQ(backdrop->localScale.y, c.tall ? 1.1f : 1.f);
  if (!c.tall || c.trayAtTallSpot)
    EXPECT_FLOAT_EQ(tray->localPosition.y, c.tall ? -5.1f : app::ScreenLayout::kTrayY);
  else
    EXPECT_GT(tray->localPosition.y, -5.1f);
  EXPECT_LE(tray->localPosition.y, app::ScreenLayout::kTrayY);

  const float bannerTop = -cam->VisibleHeight() / 2 + 50 * std::min(cam->VisibleWidth(), cam->VisibleHeight()) / 360;
  const float slotBottom = tray->WorldPosition().y - app::ScreenLayout::kSlotHalfHeight * tray->Parent()->localScale.y;
  EXPECT_GE(slotBottom, bannerTop - 1e-4f) << c.width << "x" << c.height;
  const engine::Node* board = Node("Gameplay/Content/BoardFrame");
  EXPECT_GT(board->WorldPosition().y - 0.5f * app::ScreenLayout::kCellScale, tray->WorldPosition().y + 0.5f)
      << "the board clears the tray";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenFitCase,
                         ::testing::Values(ScreenCase{1080, 1920, 5.0f, false, false},
                                           ScreenCase{1060, 1980, 1980.f / 1060 * 2.25f + 1, true, false},
                                           ScreenCase{1080, 2340, 5.875f, true, false},
                                           ScreenCase{1080, 2400, 6.0f, true, false},
                                           ScreenCase{1080, 2800, 2800.f / 1080 * 2.25f + 1, true, true}));

TEST_F(Screens, ThePauseButtonOpensThePanelWithTheScoreAndResumeClosesIt) {
  LaunchGame({{"Score", 370}});
  OpenPause();
  engine::Node* panel = Node("Gameplay/Pause");
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(Digits(panel->GetComponent<game::UI::Pause>()->_scoreParent.Get()), "370");
  EXPECT_TRUE(NativeAdShown());

  TapOn("Gameplay/Pause/Frame/Card/Resume");
  EXPECT_TRUE(panel->ActiveSelf()) << "it fades out first";
  Run(kOpenFrames);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(NativeAdShown());
  EXPECT_EQ(Preferences::GetInt("Score"), 370);
}

// The score is on the card from the panel's first frame, drawn over it, and moves with the
// opening; it does not pop in once the card has settled.
TEST_F(Screens, ThePauseScoreIsOnTheCardFromTheFirstFrameOfTheOpening) {
  LaunchGame({{"Score", 370}});
  TapOn("Gameplay/Content/TopPanel/PauseButton");
  world->Step();
  EXPECT_LT(Node("Gameplay/Pause/Frame/Card")->localScale.x, 1.f) << "the card is still opening";
  const engine::Node* digits = Node("Gameplay/Pause")->GetComponent<game::UI::Pause>()->_scoreParent.Get();
  EXPECT_EQ(Digits(digits), "370");
  const int card = Node("Gameplay/Pause/Frame/Card/Backdrop")->GetComponent<engine::ScreenImage>()->sortingOrder;
  for (const auto& d : digits->Children()) EXPECT_GT(d->GetComponentInChildren<engine::ScreenImage>(true)->sortingOrder, card);
}

// Each switch flips its stored value and its picture; a later launch shows what was stored.
TEST_F(Screens, TheSwitchesStoreTheirStateAndShowIt) {
  LaunchGame();
  OpenPause();
  const std::string sound = "Gameplay/Pause/Frame/Card/Sounce", music = "Gameplay/Pause/Frame/Card/Music";
  EXPECT_EQ(SpriteOf(sound + "/Icon"), "sound_on");
  EXPECT_EQ(SpriteOf(music + "/Icon"), "music_on");
  TapOn(sound);
  EXPECT_EQ(Preferences::GetInt("Sounce"), 0);
  EXPECT_EQ(SpriteOf(sound + "/Icon"), "sound_off");
  TapOn(music);
  EXPECT_EQ(Preferences::GetInt("Music"), 0);
  EXPECT_EQ(SpriteOf(music + "/Icon"), "music_off");
  TapOn(sound);
  EXPECT_EQ(Preferences::GetInt("Sounce"), 1);
  EXPECT_EQ(SpriteOf(sound + "/Icon"), "sound_on");

  // Launch is called directly because LaunchGame would store 1 for both switches and hide whether
  // the choices were kept.
  Launch();
  RunUntilOpen();
  OpenPause();
  EXPECT_EQ(SpriteOf(sound + "/Icon"), "sound_on");
  EXPECT_EQ(SpriteOf(music + "/Icon"), "music_off");
}

TEST_F(Screens, ASwitchStoredWithAnUnknownValueIsLoggedShownOffAndTurnsOn) {
  engine::LogCapture log;
  LaunchGame();
  // Neither 0 nor 1. The tap must store 1, so an odd value is treated as off rather than logically
  // negated to 0.
  Preferences::SetInt("Music", 7);
  OpenPause();
  EXPECT_TRUE(log.Contains("switch Music has value 7"));
  EXPECT_EQ(SpriteOf("Gameplay/Pause/Frame/Card/Music/Icon"), "music_off");
  TapOn("Gameplay/Pause/Frame/Card/Music");
  EXPECT_EQ(Preferences::GetInt("Music"), 1);
  EXPECT_EQ(SpriteOf("Gameplay/Pause/Frame/Card/Music/Icon"), "music_on");
}

TEST_F(Screens, TurningTheMusicOffStopsItAtOnceAndOnStartsItAgain) {
  LaunchGame();
  engine::AudioSource* source = PlayShortMusic();
  ASSERT_TRUE(source->IsPlaying());
  OpenPause();
  TapOn("Gameplay/Pause/Frame/Card/Music");  // no frame passes after the click's
  EXPECT_EQ(Preferences::GetInt("Music"), 0);
  EXPECT_FALSE(source->IsPlaying());
  TapOn("Gameplay/Pause/Frame/Card/Music");
  EXPECT_EQ(Preferences::GetInt("Music"), 1);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(Screens, RestartFromPauseSavesAnEmptyBoardAndLoadsTheSceneAgain) {
  game::DataJs board = game::DataJs::Empty(true);
  (*board.Level)[game::LevelIndex(0, 0)] = 13;
  (*board.Level)[game::LevelIndex(4, 7)] = 15;
  // SaveLevel takes only a name, so the data folder has to point at the test's directory first;
  // the board then lands in GamePlay.json, which the launch loads.
  engine::DataFolder::Set(data.Path());
  game::GridManager::SaveLevel("GamePlay", board);
  LaunchGame({{"Score", 250}, {"NumberOfBlockChanges", 3}});
  Preferences::SetFloat("FillChangBlock", 0.75f);
  // Proves the saved blocks were loaded; otherwise the empty board at the end would show nothing.
  ASSERT_TRUE(Find<game::GridData>()->BlockObjs[0][0]);
  OpenPause();

  const engine::Ref<game::GameController> before(Find<game::GameController>());
  TapOn("Gameplay/Pause/Frame/Card/Restart");
  EXPECT_FALSE(before) << "the scene was loaded again";
  std::string saved;
  ASSERT_TRUE(engine::Files::ReadAllText(data.Join("GamePlay.json"), saved));
  game::DataJs restarted = game::DataJs::Empty(true);
  restarted.Score = 0;
  restarted.HightScore = 250;  // the best the count-up of the running game reached
  // The whole file text is compared, so besides the scores every written field must equal that of
  // an empty record.
  EXPECT_EQ(saved, game::WriteLevelText(restarted));
  EXPECT_EQ(Preferences::GetInt("Score"), 0);
  EXPECT_EQ(Preferences::GetInt("NumberOfBlockChanges"), 0);
  EXPECT_EQ(Preferences::GetFloat("FillChangBlock"), 0.f);

  RunUntilOpen();
  const game::GridData* grid = Find<game::GridData>();
  for (int x = 0; x < game::kBoardSize; ++x)
    for (int y = 0; y < game::kBoardSize; ++y) EXPECT_FALSE(grid->BlockObjs[x][y]) << x << "," << y;
  EXPECT_FALSE(Node("Gameplay/Pause")->ActiveSelf());
}

struct PressThrough {
  const char* panel;
  const char* target;  // what lies beneath the panel
};

class PressThroughCase : public Screens, public ::testing::WithParamInterface<PressThrough> {};

// A press anywhere on an open panel's dimmed screen is swallowed: the tray and the buttons beneath
// get nothing.
TEST_P(PressThroughCase, APressOnAnOpenPanelReachesNothingBeneath) {
  const PressThrough c = GetParam();
  LaunchGame();
  int presses = 0;
  // Every clickable found outside the panel under test gets the same counter, so a press reaching
  // any of them shows.
  for (auto* area : world->FindObjects<engine::Clickable>())
    if (!area->node()->IsDescendantOf(Node(std::string("Gameplay/") + c.panel))) area->onPress.Bind([&] { ++presses; });
  if (std::string(c.panel) == "Pause")
    OpenPause();
  else
    ShowGameOver();
  // Opening the pause panel taps its button, which may have raised the counter; only presses from
  // here on matter.
  presses = 0;

  const engine::Vec2 px = engine::Camera::Main()->WorldToScreenPoint(Node(c.target)->WorldPosition());
  // Press and release each get a frame of their own, and the press must already count as captured
  // before the release.
  engine::Input::BeginFrame();
  engine::Input::Press(px);
  world->Step();
  EXPECT_TRUE(engine::Input::PointerCaptured());
  engine::Input::BeginFrame();
  engine::Input::Release(px);
  world->Step();
  EXPECT_EQ(presses, 0) << c.panel << " over " << c.target;
  // For the game-over cases this also proves that a press over the pause button did not open the
  // pause panel.
  EXPECT_EQ(Node("Gameplay/Pause")->ActiveSelf(), std::string(c.panel) == "Pause");
}

INSTANTIATE_TEST_SUITE_P(Panels, PressThroughCase,
                         ::testing::Values(PressThrough{"Pause", "Gameplay/Content/Spawner/Slot0"},
                                           PressThrough{"Pause", "Gameplay/Content/TopPanel/PauseButton"},
                                           PressThrough{"GameOver", "Gameplay/Content/Spawner/Slot2"},
                                           PressThrough{"GameOver", "Gameplay/Content/TopPanel/PauseButton"},
                                           PressThrough{"Pause", "Gameplay/Content/TopPanel/MissionsButton"},
                                           PressThrough{"Pause", "Gameplay/Content/TopPanel/ChangeBtn"}));

}  // namespace
