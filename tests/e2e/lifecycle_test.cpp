// The game screen as a phone runs it: SDL's own lifecycle, key and touch events pushed into the
// headless platform, through the run loop and the app's answers to them.
#include <SDL.h>

#include <filesystem>
#include <utility>

#include "app/app_lifecycle.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/platform.h"
#include "engine/platform/runner.h"
#include "engine/platform/ttf_font_rasterizer.h"
#include "game/board/grid_manager.h"
#include "game/flow/audio_controller.h"
#include "game/flow/pause.h"
#include "packages/cloud/test_control.h"
#include "packages/device_plugin/plugin_control.h"
#include "packages/games_service/service_settings.h"
#include "tests/e2e/ad_fill.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;
using engine::Preferences;

namespace {

// Row 4 full but for cell (0, 4): a single block there clears it.
Cells RowFourButOne() {
  Cells row;
  for (int x = 1; x < 8; ++x) row.push_back({{x, 4}, 13});
  return row;
}

class Lifecycle : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    SetVideoFill(0);
    // Every stand-in answers at once: no answer lands on a wall-clock timer in the middle of a test.
    nimbra::testing::Configure([](nimbra::Settings& s) { s.synchronous = true; });
    device_plugin::PluginControl::SetSynchronous(true);
    games_service::ServiceControl::SetSynchronous(true);
    platform = engine::Platform::Create({.headless = true, .width = 540, .height = 960});
    ASSERT_TRUE(platform);
    platform->PollEvents();
  }
  void TearDown() override {
    Stop();
    engine::AudioDevice::Get().SetPaused(false);
    GameScene::TearDown();
    platform.reset();
    for (adnet::Network* n : StandInNetworks()) n->Reset();
    games_service::ServiceControl::ResetSettings();
    device_plugin::PluginControl::Reset();
    nimbra::testing::Reset();
  }

  // A launch into a saved game, run by the real loop's hooks, with the app's lifecycle attached.
  void Start(Cells cells, std::vector<int> tray, engine::RunOptions options = {}) {
    Stop();
    LaunchSavedGame(cells, std::move(tray));
    runner = std::make_unique<engine::Runner>(*world, *platform, options);
    lifecycle = std::make_unique<app::AppLifecycle>(*platform, *world);
    RunUntilOpen();
    WaitForSounds();
  }
  void Stop() {
    lifecycle.reset();
    runner.reset();
  }

  static void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }
  static void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  // A finger event at a world position, normalised to the window as SDL gives it.
  static void Finger(Uint32 type, engine::Vec3 where, SDL_FingerID finger = 1) {
    const engine::Vec2 px = engine::Camera::Main()->WorldToScreenPoint(where);
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = px.x / engine::Screen::width;
    e.tfinger.y = px.y / engine::Screen::height;
    SDL_PushEvent(&e);
  }
  // A drag by touch: down on the slot, a few moves to `to`, rest there; `lift` lets go.
  void TouchDrag(int slot, engine::Vec3 to, bool lift = true) {
    const engine::Vec3 from = Slot(slot)->node()->WorldPosition();
    Finger(SDL_FINGERDOWN, from);
    world->Step();
    for (int i = 1; i <= 6; ++i) {
      Finger(SDL_FINGERMOTION, from + (to - from) * (i / 6.f));
      world->Step();
    }
    for (int i = 0; i < 3; ++i) world->Step();
    if (!lift) return;
    Finger(SDL_FINGERUP, to);
    world->Step();
  }

  std::string SavedGameText() const {
    std::string text;
    engine::Files::ReadAllText(data.Join("GamePlay.json"), text);
    return text;
  }
  static std::optional<std::int32_t> SavedScore() {
    const auto saved = game::GridManager::ReadLevelFile("GamePlay");
    return saved ? saved->Score : std::nullopt;
  }
  engine::Node* PausePanel() const { return Find<game::UI::Pause>()->node(); }

  std::unique_ptr<engine::Platform> platform;
  std::unique_ptr<engine::Runner> runner;
  std::unique_ptr<app::AppLifecycle> lifecycle;
};

// At rest the background commits the board again (a commit lost to a failed write is written
// now), waits for the file writer and flushes the store: a launch after the app was killed there
// finds the game.
TEST_F(Lifecycle, TheBackgroundAtRestSavesTheGameAThenKilledAppFindsIt) {
  for (Uint32 event : {Uint32(SDL_APP_WILLENTERBACKGROUND), Uint32(SDL_APP_TERMINATING)}) {
    SCOPED_TRACE(event == SDL_APP_TERMINATING ? "terminating" : "to the background");
    Stop();
    FreshInstall();
    Start(RowFourButOne(), {kSingle, kSingle, kSquare3});
    TouchDrag(0, FingerOver(0, 0, 4));
    StepFor(1.5);
    const std::string committed = SavedGameText();
    ASSERT_EQ(SavedScore(), 11) << committed;
    engine::Files::Remove(data.Join("GamePlay.json"));  // as if the move's write had failed

    Push(event);
    world->Step();
    EXPECT_EQ(ReadRaw(data.Join("GamePlay.json")), committed) << event << ": on disk, the writer waited for";
    EXPECT_EQ(platform->QuitRequested(), event == SDL_APP_TERMINATING);

    Stop();
    Launch();  // killed in the background: no further frame
    RunUntilOpen();
    EXPECT_EQ(Preferences::GetInt("Score"), 11) << event;
    EXPECT_EQ(BlocksOnBoard(), 0) << "the row was cleared";
    EXPECT_FALSE(Slot(0)->Block) << "the piece was played";
    EXPECT_TRUE(Slot(1)->Block);
    Push(SDL_APP_DIDENTERFOREGROUND);
  }
}

// Between a drop and the commit of its move a snapshot would be half a move: the last commit
// stands, and the move commits itself once the app is back.
TEST_F(Lifecycle, TheBackgroundDuringAMoveLeavesTheLastCommitStanding) {
  Start(RowFourButOne(), {kSingle, kSingle, kSquare3});
  const std::string before = SavedGameText();
  engine::LogCapture log;
  TouchDrag(0, FingerOver(0, 0, 4));
  Push(SDL_APP_WILLENTERBACKGROUND);
  world->Step();
  EXPECT_TRUE(log.Contains("saved game: play is not at rest; the last move's save stands"));
  EXPECT_EQ(SavedGameText(), before);

  Push(SDL_APP_DIDENTERFOREGROUND);
  StepFor(1.5);
  EXPECT_EQ(SavedScore(), 11);
}

// A piece held when the app leaves goes back to its slot: nobody let go of it over the board.
TEST_F(Lifecycle, APieceHeldWhenTheAppLeavesGoesBackToItsSlot) {
  Start(RowFourButOne(), {kSingle, kSingle, kSquare3});
  TouchDrag(0, FingerOver(0, 0, 4), false);
  ASSERT_FALSE(Slot(0)->Block->Parent() == Slot(0)->BlockParent.Get()) << "held";
  Push(SDL_APP_WILLENTERBACKGROUND);
  world->Step();
  Push(SDL_APP_DIDENTERFOREGROUND);
  StepFor(0.5);
  EXPECT_EQ(BlocksOnBoard(), 7) << "nothing was put down";
  ASSERT_TRUE(Slot(0)->Block);
  EXPECT_EQ(Slot(0)->Block->Parent(), Slot(0)->BlockParent.Get());
  for (int x = 0; x < 8; ++x) EXPECT_FALSE(Cell(x, 4)->HintActive) << x;
}

TEST_F(Lifecycle, TheMusicWaitsInTheBackgroundAndGoesOnWhenBackIfItsSwitchIsOn) {
  for (int music : {1, 0}) {
    Preferences::Open(data.Join("prefs.db"));
    Preferences::SetInt("Music", music);
    Preferences::Close();
    Start({}, {kSingle, kSingle, kSquare3});
    engine::AudioSource* source = PlayShortMusic();
    auto& device = dynamic_cast<engine::RecordingAudioDevice&>(engine::AudioDevice::Get());
    device.ClearHistory();

    Push(SDL_APP_WILLENTERBACKGROUND);
    world->Step();
    EXPECT_TRUE(device.Paused());
    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    world->Step();
    EXPECT_FALSE(device.Paused());
    EXPECT_EQ(source->IsPlaying(), music == 1) << music;
    EXPECT_TRUE(device.History().empty()) << "resumed where it was, not started again";
  }
}

// In the background the loop sleeps: no step and no frame until the app is back. The system
// brings the app back once the frame that went away has been rendered, so only the loop's wait
// in the background can see it.
TEST_F(Lifecycle, NoFrameIsDrawnWhileInTheBackground) {
  TempDir shots;
  engine::RunOptions options;
  options.frames = 4;
  options.screenshotEvery = 1;
  options.screenshotDir = shots.Path();
  Start({}, {kSingle, kSingle, kSquare3}, options);
  std::uint64_t atBackground = 0, atForeground = 0, drawnAtBackground = 0, drawnAtForeground = 0;
  bool away = false;
  platform->onBackground = [&, save = platform->onBackground] {
    save();
    atBackground = world->time.frame;
    drawnAtBackground = runner->FramesDrawn();
    away = true;
  };
  world->render = [&, render = world->render] {
    render();
    if (std::exchange(away, false)) Push(SDL_APP_DIDENTERFOREGROUND);
  };
  platform->onForeground = [&, resume = platform->onForeground] {
    resume();
    atForeground = world->time.frame;
    drawnAtForeground = runner->FramesDrawn();
  };
  for (const auto& shot : std::filesystem::directory_iterator(shots.Path())) std::filesystem::remove(shot.path());
  Push(SDL_APP_DIDENTERBACKGROUND);
  runner->Run();
  EXPECT_EQ(atForeground, atBackground);
  EXPECT_EQ(drawnAtForeground, drawnAtBackground);
  EXPECT_EQ(runner->FramesDrawn() - drawnAtBackground, 3u) << "the frame that went to the background is not drawn";
  EXPECT_FALSE(std::filesystem::exists(shots.Join("frame_000001.png")));
  EXPECT_TRUE(std::filesystem::exists(shots.Join("frame_000004.png")));
}

TEST_F(Lifecycle, TheBackKeyOpensThePausePanelAndASecondPressResumes) {
  for (SDL_Keycode key : {SDLK_AC_BACK, SDLK_ESCAPE}) {
    Start({}, {kSingle, kSingle, kSquare3});
    Key(key);
    world->Step();
    EXPECT_TRUE(PausePanel()->ActiveSelf()) << key;
    StepFor(0.5);
    Key(key);
    StepFor(0.5);
    EXPECT_FALSE(PausePanel()->ActiveSelf()) << key;
  }
}

// A dialog with a close button is closed by the back key, as by that button; the pause panel is
// not opened behind it.
TEST_F(Lifecycle, TheBackKeyClosesTheMissionsListFirst) {
  Start({}, {kSingle, kSingle, kSquare3});
  const engine::Vec3 button = world->FindNode("Gameplay/Content/TopPanel/MissionsButton")->WorldPosition();
  Finger(SDL_FINGERDOWN, button);
  world->Step();
  Finger(SDL_FINGERUP, button);
  StepFor(0.5);
  engine::Node* missions = world->FindNode("Gameplay/MissionsCanvas/MissionsPanel");
  ASSERT_TRUE(missions->ActiveInHierarchy());
  Key(SDLK_AC_BACK);
  StepFor(0.5);
  EXPECT_FALSE(missions->ActiveInHierarchy());
  EXPECT_FALSE(PausePanel()->ActiveSelf());
  Key(SDLK_AC_BACK);
  world->Step();
  EXPECT_TRUE(PausePanel()->ActiveSelf()) << "with the list closed, the next press pauses";
}

// Where a tap could not reach the pause button the back key does nothing either: on the
// game-over panel it neither pauses nor restarts.
TEST_F(Lifecycle, TheBackKeyLeavesAPanelThatCoversThePauseButtonAlone) {
  Cells full;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (y > 0 || x > 2) full.push_back({{x, y}, 11});
  Start(full, {kSquare3, kSquare3, -1});  // lost as it is built
  SecondsUntil([&] { return Controller()->_gameOver->ActiveSelf(); });
  StepFor(0.5);
  engine::LogCapture log;
  Key(SDLK_AC_BACK);
  StepFor(0.5);
  EXPECT_FALSE(PausePanel()->ActiveSelf());
  EXPECT_TRUE(Controller()->_gameOver->ActiveSelf());
  EXPECT_TRUE(log.Contains("back key: ignored, no close, resume or pause button can be reached"));
}

// The first finger drags a piece onto the board; a second finger meanwhile changes nothing.
TEST_F(Lifecycle, TouchDragsAPieceOntoTheBoardWithTheFirstFingerOnly) {
  Start(RowFourButOne(), {kSingle, kSingle, kSquare3});
  const engine::Vec3 target = FingerOver(0, 0, 4);
  TouchDrag(0, target, false);
  Finger(SDL_FINGERDOWN, Slot(1)->node()->WorldPosition(), 2);
  Finger(SDL_FINGERMOTION, {0, 0, 0}, 2);
  world->Step();
  Finger(SDL_FINGERUP, {0, 0, 0}, 2);
  world->Step();
  EXPECT_TRUE(Slot(1)->Block) << "the second finger picked nothing up";
  Finger(SDL_FINGERUP, target);
  world->Step();
  StepFor(1.5);
  EXPECT_EQ(BlocksOnBoard(), 0) << "the single block completed row 4, which cleared";
  EXPECT_EQ(Preferences::GetInt("Score"), 11);
}

// Low memory frees the fonts and the renderer's copies; the next frame is drawn as before.
TEST_F(Lifecycle, LowMemoryFreesCachesAndTheNextFrameIsTheSame) {
  engine::TtfFontRasterizer fonts;
  engine::FontRasterizer::Set(&fonts);
  TempDir shots;
  engine::RunOptions options;
  options.screenshotEvery = 1;
  options.screenshotDir = shots.Path();
  Start(RowFourButOne(), {kSingle, kSingle, kSquare3}, options);
  Key(SDLK_AC_BACK);  // the pause panel's captions are text
  StepFor(0.5);
  const engine::Image before = platform->Renderer().ReadPixels();
  engine::LogCapture log;
  Push(SDL_APP_LOWMEMORY);
  world->Step();
  const engine::Image after = platform->Renderer().ReadPixels();
  engine::FontRasterizer::Set(nullptr);
  EXPECT_TRUE(log.Contains("low memory: freed 0.0 MB of textures"))
      << "the software renderer keeps its frame in the window's surface";
  EXPECT_FALSE(log.Contains(" 0 open fonts")) << "the score's and the captions' fonts were open";
  EXPECT_EQ(after.pixels, before.pixels);
}

}  // namespace
