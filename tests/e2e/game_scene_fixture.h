#pragma once
// The real game screen, headless and without a window: a data folder of its own, the shipped
// assets, a fixed seed, and the frame loop stepped by hand.
#include <gtest/gtest.h>

#include <memory>

#include "app/scene/game_screen.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/store/data_folder.h"
#include "engine/store/preferences.h"
#include "engine/store/resources.h"
#include "game/board/block_move_controller.h"
#include "game/flow/game_controller.h"
#include "tests/support/temp_dir.h"

namespace e2e {

class GameScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::Set(540, 960);
    engine::DataFolder::Set(data.Path());
    engine::Resources::SetRoot(BRIXEL_ASSETS_DIR);
  }
  void TearDown() override {
    engine::Input::Reset();
    world.reset();
    engine::Preferences::Close();
    engine::DataFolder::Set("");
  }

  // A fresh launch of the app on the same data folder.
  void Launch(std::uint64_t seed = 11) {
    world.reset();
    engine::Preferences::Close();
    engine::Preferences::Open(data.Join("prefs.db"));
    game::GameController::CurrentState = game::GameState::Tut1;
    game::BlockMoveController::IsInitGame = true;
    world = std::make_unique<engine::World>();
    world->random.Seed(seed);
    world->pollInput = [this] { dispatcher.Dispatch(*world); };
    world->RegisterScene("Gameplay", app::BuildGameScreen);
    world->LoadScene("Gameplay");
  }

  void RunUntilOpen() {
    for (int i = 0; i < 120 && game::BlockMoveController::IsInitGame; ++i) world->Step();
    world->Step();
  }

  // A press and a release at a world position, a frame each, through the real pointer path.
  void Tap(engine::Vec3 where) {
    const engine::Vec2 px = engine::Camera::Main()->WorldToScreenPoint(where);
    engine::Input::BeginFrame();
    engine::Input::Press(px);
    world->Step();
    engine::Input::BeginFrame();
    engine::Input::Release(px);
    world->Step();
    engine::Input::BeginFrame();
  }

  template <class T>
  T* Find() const {
    return world->FindObject<T>(true);
  }

  TempDir data;
  engine::PointerDispatcher dispatcher;
  std::unique_ptr<engine::World> world;
};

}  // namespace e2e
