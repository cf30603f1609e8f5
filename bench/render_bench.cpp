// Platform figures: drawing one 540 x 960 frame with the software renderer (500 sprites, the same
// with one sprite moved, and the real game screen in the middle of a game), and start-up to the
// first drawn headless frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/scene/game_screen.h"
#include "bench/bench_data.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/scene_renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/text_label.h"
#include "engine/platform/frame_change_detector.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_audio_device.h"
#include "engine/platform/ttf_font_rasterizer.h"
#include "engine/store/preferences.h"
#include "game/board/block_move_controller.h"
#include "game/board/grid_manager.h"

using namespace engine;

namespace {

// A block of the board's size (54 px on a 540 px wide screen) with a soft edge.
Image Block(std::uint8_t shade) {
  Image img(54, 54);
  for (int y = 0; y < 54; ++y)
    for (int x = 0; x < 54; ++x) {
      std::uint8_t* p = img.At(x, y);
      const bool edge = x < 3 || y < 3 || x > 50 || y > 50;
      p[0] = shade, p[1] = static_cast<std::uint8_t>(x * 4), p[2] = static_cast<std::uint8_t>(y * 4);
      p[3] = edge ? 96 : 255;
    }
  return img;
}

// 500 sprites over the whole screen, cycling through `textures` textures, plus a score label.
void BuildScene(World& w, int textures) {
  w.CreateNode("Camera")->AddComponent<Camera>()->orthographicSize = 4.8f;  // 100 px a unit
  std::vector<SpritePtr> sprites;
  for (int t = 0; t < textures; ++t) sprites.push_back(MakeSprite("block", Block(static_cast<std::uint8_t>(t * 25)), 100));
  for (int i = 0; i < 500; ++i) {
    Node* n = w.CreateNode("block");
    n->localPosition = {-2.4f + (i % 10) * 0.54f, -4.5f + (i / 10 % 20) * 0.47f, 0};
    auto* r = n->AddComponent<SpriteRenderer>();
    r->sprite = sprites[static_cast<std::size_t>(i % textures)];
    r->sortingOrder = i / 200;  // three layers, as board, pieces and effects
  }
  auto* label = w.CreateNode("Score")->AddComponent<TextLabel>();
  label->text = "12800";
  label->node()->localPosition = {0, 4.2f, 0};
}

// The headless platform with the real fonts, for as long as the figure's world lives.
struct HeadlessDrawing {
  HeadlessDrawing() { FontRasterizer::Set(&fonts); }
  ~HeadlessDrawing() { FontRasterizer::Set(nullptr); }

  // The figure: collecting the world's scene and drawing it, a frame an iteration.
  void Measure(benchmark::State& state, World& world) {
    DrawList list;
    for (auto _ : state) {
      CollectScene(world, *Camera::Main(), list);
      platform->Renderer().Draw(list);
    }
    state.counters["batches"] = platform->Renderer().Batches();
  }

  std::unique_ptr<Platform> platform = Platform::Create({.headless = true});
  TtfFontRasterizer fonts;
};

void BM_DrawFrame500Sprites(benchmark::State& state) {
  HeadlessDrawing drawing;
  World world;
  BuildScene(world, static_cast<int>(state.range(0)));
  world.Step();
  drawing.Measure(state, world);
}
BENCHMARK(BM_DrawFrame500Sprites)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// A frame in which one block moved: drawn, as the window draws it, only where the draw list
// changed. Its cost follows the changed area, not the screen's.
void BM_DrawFrameOneSpriteMoved(benchmark::State& state) {
  HeadlessDrawing drawing;
  World world;
  BuildScene(world, 10);
  world.Step();
  Node* moving = world.FindNode("block");
  FrameChangeDetector changes;
  DrawList list;
  float dx = 0.01f;
  for (auto _ : state) {
    moving->localPosition.x += dx = -dx;
    CollectScene(world, *Camera::Main(), list);
    const PixelRect out = drawing.platform->Renderer().Output();
    const std::vector<PixelRect> changed = changes.Compare(list, out.x1, out.y1);
    drawing.platform->Renderer().Draw(list, changed, changes.UnchangedBelow());
  }
}
BENCHMARK(BM_DrawFrameOneSpriteMoved)->Unit(benchmark::kMillisecond);

// The game screen as a player sees it mid-game: half the board filled in five colours, a full
// tray, the top bar and the banner.
void BM_DrawGameplayFrame(benchmark::State& state) {
  HeadlessDrawing drawing;
  BenchData data("/tmp/brixel-bench-render");
  game::DataJs saved = game::DataJs::Empty(true);
  for (int i = 0; i < 32; ++i) (*saved.Level)[static_cast<std::size_t>(i * 2)] = 10 + i % 5;
  saved.BlockPrepare = std::vector<int>{3, 7, 12};
  game::GridManager::SaveLevel("GamePlay", saved);
  Preferences::SetInt("TutCount", 4);
  Preferences::SetString("Level", "GamePlay");
  World world;
  world.RegisterScene("Gameplay", app::BuildGameScreen);
  world.LoadScene("Gameplay");
  game::BlockMoveController::IsInitGame = true;
  for (int i = 0; i < 300 && game::BlockMoveController::IsInitGame; ++i) world.Step();
  for (int i = 0; i < 60; ++i) world.Step();  // the wave's last effects are over
  drawing.Measure(state, world);
}
BENCHMARK(BM_DrawGameplayFrame)->Unit(benchmark::kMillisecond);

// Everything the app does before its first frame shows, but the scene's own art; tearing down
// (the audio thread takes its time to stop) is not counted.
void BM_StartUpToFirstHeadlessFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto platform = Platform::Create({.headless = true});
    auto fonts = std::make_unique<TtfFontRasterizer>();
    FontRasterizer::Set(fonts.get());
    auto audio = SdlAudioDevice::Open(true);
    auto world = std::make_unique<World>();
    BuildScene(*world, 10);
    world->Step();
    DrawList list;
    CollectScene(*world, *Camera::Main(), list);
    platform->Renderer().Draw(list);
    benchmark::DoNotOptimize(platform->Renderer().ReadPixels());

    state.PauseTiming();
    world.reset();
    FontRasterizer::Set(nullptr);
    audio.reset();
    fonts.reset();
    platform.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstHeadlessFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
