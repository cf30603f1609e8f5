// Level file figures: load + parse of the saved game, save of a board snapshot.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "game/board/grid_manager.h"
#include "game/board/level_file.h"

namespace {

game::DataJs BusyBoard() {
  game::DataJs d = game::DataJs::Empty(true);
  // Fills the 32 even cells with values from 11 to 19: i = 10 gives 12, i = 62 gives 19. Cell 5 is
  // odd, so the next line adds a 33rd value and overwrites none.
  for (int i = 0; i < 64; i += 2) (*d.Level)[i] = 11 + i % 9;
  (*d.Level)[5] = 104;
  d.BlockPrepare = {3, 11, -1};
  d.ListStarActive = {55, 12, 0};
  return d;
}

struct BenchFolder {
  BenchFolder() {
    std::filesystem::create_directories(path);
    engine::DataFolder::Set(path);
    engine::Log::SetStderr(false);
  }
  ~BenchFolder() {
    engine::Log::SetStderr(true);
    engine::Files::Flush();  // the saves still being written go into this folder
    engine::DataFolder::Set("");
    std::filesystem::remove_all(path);
  }
  std::string path = "/tmp/brixel-bench-level";
};

void BM_LevelLoadAndParse(benchmark::State& state) {
  BenchFolder folder;
  // The load needs a file to read, so one is written before timing begins.
  game::GridManager::SaveLevel("GamePlay", BusyBoard());
  for (auto _ : state) benchmark::DoNotOptimize(game::GridManager::LoadLevelData("GamePlay"));
}
BENCHMARK(BM_LevelLoadAndParse);

void BM_LevelSave(benchmark::State& state) {
  BenchFolder folder;
  // Built once outside the loop to keep its cost out of the figure.
  const game::DataJs d = BusyBoard();
  for (auto _ : state) game::GridManager::SaveLevel("GamePlay", d);
}
BENCHMARK(BM_LevelSave);

}  // namespace
