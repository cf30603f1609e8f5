// Headless --autoplay without drawing: the whole game scene stepped with the bot playing it, in
// frames and moves per second. A game that ends is followed by a fresh one outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/autoplay.h"
#include "app/scene/game_screen.h"
#include "bench/bench_data.h"
#include "engine/core/world.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "game/board/block_move_controller.h"

namespace {

constexpr const char* kDataFolder = "/tmp/brixel-bench-autoplay";

// A new game on an empty board, open for play.
void StartGame(engine::World& w) {
  engine::Preferences::SetInt("Score", 0);
  engine::Files::Remove(engine::DataFolder::Join("GamePlay.json"));
  game::BlockMoveController::IsInitGame = true;
  w.LoadScene("Gameplay");
  while (game::BlockMoveController::IsInitGame) w.Step();
}

void BM_AutoplayHeadless(benchmark::State& state) {
  BenchData data(kDataFolder);
  engine::World w;
  w.random.Seed(5);
  w.RegisterScene("Gameplay", app::BuildGameScreen);
  StartGame(w);
  std::uint64_t seed = 1;
  auto bot = std::make_unique<app::Autoplay>(w, app::ChosenMoves(seed));
  std::int64_t frames = 0, moves = 0, games = 1;
  for (auto _ : state) {
    w.Step();
    ++frames;
    if (!bot->Finished()) continue;
    state.PauseTiming();
    moves += bot->MovesPlayed();
    bot.reset();
    StartGame(w);
    bot = std::make_unique<app::Autoplay>(w, app::ChosenMoves(++seed));
    ++games;
    state.ResumeTiming();
  }
  moves += bot->MovesPlayed();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
  state.counters["frames/move"] = static_cast<double>(frames) / static_cast<double>(std::max<std::int64_t>(1, moves));
  state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(BM_AutoplayHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
