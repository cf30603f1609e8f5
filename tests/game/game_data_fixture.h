#pragma once
// A game test in play (past the tutorial) with a data folder and preference store of its own, and
// an assets folder of its own holding an empty "Brixel" folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/data_folder.h"
#include "engine/store/preferences.h"
#include "engine/store/resources.h"
#include "game/flow/game_controller.h"
#include "tests/support/temp_dir.h"

namespace gametest {

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DataFolder::Set(data.Path());
    engine::Preferences::Open(data.Join("prefs.db"));
    engine::Resources::SetRoot(assets.Path());
    std::filesystem::create_directories(assets.Join("Brixel"));
    game::GameController::CurrentState = game::GameState::GamePlay;
  }
  void TearDown() override {
    engine::Preferences::Close();
    engine::DataFolder::Set("");
  }

  TempDir data, assets;
};

}  // namespace gametest
