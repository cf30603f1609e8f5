// Whole board build: the game scene from its load to the end of the wave (frames and CPU time).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/art/art_library.h"
#include "app/scene/game_screen.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/data_folder.h"
#include "engine/store/preferences.h"
#include "game/board/block_move_controller.h"
#include "game/board/grid_manager.h"
#include "game/flow/game_controller.h"

namespace {

struct BenchData {
  BenchData() {
    std::filesystem::create_directories(dir);
    engine::DataFolder::Set(dir);
    engine::Preferences::Open(dir + "/prefs.db");
    engine::Preferences::SetInt("StartRunGame", 1);
    engine::Log::SetStderr(false);
    app::GetArt();  // built once per process, outside the figures
  }
  ~BenchData() {
    engine::Log::SetStderr(true);
    engine::Preferences::Close();
    engine::DataFolder::Set("");
    std::filesystem::remove_all(dir);
  }
  std::string dir = "/tmp/brixel-bench-board";
};

int BuildBoard(engine::World& w) {
  game::BlockMoveController::IsInitGame = true;
  w.RegisterScene("Gameplay", app::BuildGameScreen);
  w.LoadScene("Gameplay");
  int frames = 0;
  while (game::BlockMoveController::IsInitGame) w.Step(), ++frames;
  return frames;
}

void BM_BoardBuildToEndOfWave(benchmark::State& state) {
  BenchData data;
  int frames = 0;
  for (auto _ : state) {
    engine::World w;
    frames = BuildBoard(w);
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BoardBuildToEndOfWave)->Unit(benchmark::kMillisecond);

// The save after a move: the board snapshot and the level file write, on the main thread.
void BM_BoardSnapshotAndSave(benchmark::State& state) {
  BenchData data;
  engine::World w;
  BuildBoard(w);
  auto* controller = w.FindObject<game::GameController>();
  for (auto _ : state) game::GridManager::SaveLevel("GamePlay", controller->Snapshot());
}
BENCHMARK(BM_BoardSnapshotAndSave);

}  // namespace
