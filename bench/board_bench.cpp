// Whole board build: the game scene from its load to the end of the wave (frames and CPU time).
#include <benchmark/benchmark.h>

#include "app/scene/game_screen.h"
#include "bench/bench_data.h"
#include "engine/core/world.h"
#include "game/board/block_move_controller.h"
#include "game/board/grid_manager.h"
#include "game/flow/game_controller.h"

namespace {

constexpr const char* kDataFolder = "/tmp/brixel-bench-board";

int BuildBoard(engine::World& w) {
  game::BlockMoveController::IsInitGame = true;
  w.RegisterScene("Gameplay", app::BuildGameScreen);
  w.LoadScene("Gameplay");
  int frames = 0;
  while (game::BlockMoveController::IsInitGame) w.Step(), ++frames;
  return frames;
}

void BM_BoardBuildToEndOfWave(benchmark::State& state) {
  BenchData data(kDataFolder);
  int frames = 0;
  for (auto _ : state) {
    engine::World w;
    frames = BuildBoard(w);
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BoardBuildToEndOfWave)->Unit(benchmark::kMillisecond);

// The save after a move on the main thread: the board snapshot and the level file handed to the
// file writer.
void BM_BoardSnapshotAndSave(benchmark::State& state) {
  BenchData data(kDataFolder);
  engine::World w;
  BuildBoard(w);
  auto* controller = w.FindObject<game::GameController>();
  for (auto _ : state) game::GridManager::SaveLevel("GamePlay", controller->Snapshot());
}
BENCHMARK(BM_BoardSnapshotAndSave);

}  // namespace
