// The drag through the real pointer path: a frame of the game scene while a five-block piece is
// moved over the board (hint scan and line preview), and the frame of a drop that clears a row
// and a column. Logic only, no drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/autoplay_game_view.h"
#include "app/scene/game_screen.h"
#include "bench/bench_data.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/tween.h"
#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "game/board/block_move_controller.h"
#include "game/board/block_spawner.h"
#include "game/board/level_file.h"
#include "game/flow/game_controller.h"
#include "game/flow/prepare_button.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

constexpr int kSingle = 0;
constexpr int kFiveInARow = 12;

// A running game on this board and tray, built and open for input.
class DragScene {
 public:
  DragScene(const Cells& cells, std::vector<int> tray) {
    engine::Screen::Set(540, 960);
    game::DataJs saved = game::DataJs::Empty(true);
    for (auto [x, y] : cells) (*saved.Level)[game::LevelIndex(x, y)] = 13;
    saved.BlockPrepare = std::move(tray);
    saved.ListStarActive = std::vector<int>{0, 0, 0};
    engine::Files::WriteAllText(engine::DataFolder::Join("GamePlay.json"), game::WriteLevelText(saved));
    engine::Preferences::Open(engine::DataFolder::Join("prefs.db"));
    engine::Preferences::SetInt("StartRunGame", 1);
    engine::Input::Reset();
    game::BlockMoveController::IsInitGame = true;
    world = std::make_unique<engine::World>();
    world->pollInput = [this] { dispatcher.Dispatch(*world); };
    world->RegisterScene("Gameplay", app::BuildGameScreen);
    world->LoadScene("Gameplay");
    for (int i = 0; i < 300 && game::BlockMoveController::IsInitGame; ++i) world->Step();
    world->Step();
    engine::TweenRunner::Of(*world);  // as in a game under way, where the first tween made it long ago
  }
  ~DragScene() {
    engine::Input::Reset();
    world.reset();
    engine::Preferences::Close();
  }

  // Board cell (x, y) in screen pixels, the finger placed so that the piece's first block is on it.
  engine::Vec2 FingerOver(float x, float y) const {
    const engine::Node* board = world->FindNode("Gameplay/Content/BoardFrame");
    const engine::Vec3 first = Slot()->Block->Child(0)->localPosition;
    const engine::Vec2 at = board->TransformPoint({x - first.x, y - first.y - game::BlockMoveController::kHeldOffsetY});
    return engine::Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
  }
  game::UI::PrepareButton* Slot() const { return world->FindObject<game::BlockSpawner>(true)->_prepareButtons[0].Get(); }

  void Frame(void (*feed)(engine::Vec2), engine::Vec2 px) {
    engine::Input::BeginFrame();
    feed(px);
    world->Step();
  }
  // Picks the slot-0 piece up and holds it two frames over cell (x, y).
  void HoldOver(float x, float y) {
    const engine::Vec2 to = FingerOver(x, y);
    Frame(engine::Input::Press, engine::Camera::Main()->WorldToScreenPoint(Slot()->node()->WorldPosition()));
    for (int i = 0; i < 3; ++i) Frame(engine::Input::MoveTo, to);
  }

  engine::PointerDispatcher dispatcher;
  std::unique_ptr<engine::World> world;
};

// Rows 0-3 are filled in columns 5-7, so the five-block piece held over columns 0-4 of any of
// them completes that row and previews it.
Cells HalfBoard() {
  Cells cells;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      if (x > 4) cells.push_back({x, y});
  return cells;
}

void BM_DragFrameFiveBlockPiece(benchmark::State& state) {
  BenchData data{"/tmp/brixel-bench-drag"};
  DragScene scene(HalfBoard(), {kFiveInARow, kSingle, kSingle});
  scene.HoldOver(0, 0);
  // The finger wanders over rows 0-6 a few pixels a frame: the piece keeps its cells most frames
  // and finds new ones when it crosses into the next row.
  int frame = 0;
  for (auto _ : state) {
    const float y = static_cast<float>(frame % 120) / 20.f;
    scene.Frame(engine::Input::MoveTo, scene.FingerOver(0.1f, y));
    ++frame;
  }
}
BENCHMARK(BM_DragFrameFiveBlockPiece)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Row 2 and column 6 lack only cell (6, 2); a single block let go over it clears both.
Cells CrossMissingOneCell() {
  Cells cells;
  for (int i = 0; i < 8; ++i) {
    if (i != 6) cells.push_back({i, 2});
    if (i != 2) cells.push_back({6, i});
  }
  return cells;
}

void BM_DropFrameClearingTwoLines(benchmark::State& state) {
  BenchData data{"/tmp/brixel-bench-drag"};
  const Cells cells = CrossMissingOneCell();
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<DragScene>(cells, std::vector<int>{kSingle, kSingle, kSingle});
    scene->HoldOver(6, 2);
    const engine::Vec2 at = engine::Input::PointerPosition();
    state.ResumeTiming();
    scene->Frame(engine::Input::Release, at);
    state.PauseTiming();
    if (!game::GameController::IsCrash) state.SkipWithError("the drop cleared nothing");
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DropFrameClearingTwoLines)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same drop, and every frame after it until the board has settled: lines cleared, 1 + 30
// points stored and shown, input open again. Logic only; "frames" is how many it took.
void BM_DropClearingTwoLinesUntilSettled(benchmark::State& state) {
  BenchData data{"/tmp/brixel-bench-drag"};
  const Cells cells = CrossMissingOneCell();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<DragScene>(cells, std::vector<int>{kSingle, kSingle, kSingle});
    app::GameView view(*scene->world);
    view.Bind();
    const int settledScore = engine::Preferences::GetInt("Score") + 1 + 30;
    scene->HoldOver(6, 2);
    const engine::Vec2 at = engine::Input::PointerPosition();
    state.ResumeTiming();
    scene->Frame(engine::Input::Release, at);
    frames = 1;
    while (frames < 600 && !(engine::Preferences::GetInt("Score") == settledScore && view.AtRest())) {
      scene->Frame(engine::Input::MoveTo, at);
      ++frames;
    }
    state.PauseTiming();
    if (frames >= 600) state.SkipWithError("the board never settled");
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_DropClearingTwoLinesUntilSettled)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
