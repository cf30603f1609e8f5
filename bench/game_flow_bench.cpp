// The end-of-game test on a crowded board with three large pieces, and the end of a move: the
// test, the dimming, the board snapshot and the save of the level file, all on the main thread.
#include <benchmark/benchmark.h>

#include "app/scene/game_screen.h"
#include "bench/bench_data.h"
#include "engine/core/world.h"
#include "game/board/block_move_controller.h"
#include "game/board/grid_manager.h"
#include "game/flow/game_controller.h"

namespace {

constexpr int kSquare3 = 15, kVertical5 = 13, kCorner5 = 16;

// Every cell full but a scattered few, none of them leaving room for a large piece; with
// `roomForTheSquare` a 3 x 3 hole in the lower right as well, found only at the last origins.
game::DataJs CrowdedGame(bool roomForTheSquare) {
  game::DataJs d = game::DataJs::Empty(true);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const bool scattered = (x * 3 + y * 5) % 7 == 0;
      const bool hole = roomForTheSquare && x >= 5 && y <= 2;
      (*d.Level)[game::LevelIndex(x, y)] = scattered || hole ? 0 : 11 + (x + y) % 9;
    }
  d.BlockPrepare = {kSquare3, kVertical5, kCorner5};
  d.ListStarActive = {0, 0, 0};
  return d;
}

class Scene {
 public:
  explicit Scene(bool roomForTheSquare) {
    game::GridManager::SaveLevel("GamePlay", CrowdedGame(roomForTheSquare));
    game::BlockMoveController::IsInitGame = true;
    world_.RegisterScene("Gameplay", app::BuildGameScreen);
    world_.LoadScene("Gameplay");
    while (game::BlockMoveController::IsInitGame) world_.Step();
    controller = world_.FindObject<game::GameController>();
  }
  game::GameController* controller = nullptr;

 private:
  BenchData data_{"/tmp/brixel-bench-game-flow"};
  engine::World world_;
};

// No piece fits: every origin of all three pieces is tried.
void BM_EndOfGameTestCrowdedBoard(benchmark::State& state) {
  Scene scene(false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.controller->CanEndGame());
    scene.controller->HintBlock();
  }
}
BENCHMARK(BM_EndOfGameTestCrowdedBoard);

// The end-of-move test that finds a fit and saves the board: what the main thread spends from
// the end-of-move notification to the level file handed to the file writer.
void BM_EndOfMoveTestAndSave(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) scene.controller->CheckEndGame();
}
BENCHMARK(BM_EndOfMoveTestAndSave);

// The save alone: the board snapshot and the level file write.
void BM_SnapshotAndSaveCrowdedBoard(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) game::GridManager::SaveLevel("GamePlay", scene.controller->Snapshot());
}
BENCHMARK(BM_SnapshotAndSaveCrowdedBoard);

}  // namespace
