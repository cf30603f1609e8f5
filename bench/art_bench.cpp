// Start-up cost of the generated art and sound. The first frame waits for the art only; the
// effects and then the music loop are made on a worker thread meanwhile.
#include <benchmark/benchmark.h>

#include "app/art/art_library.h"
#include "app/sound/effect_sounds.h"
#include "app/sound/music_loop.h"
#include "engine/platform/ttf_font_rasterizer.h"

namespace {

void BM_BuildArtWithFont(benchmark::State& state) {
  engine::TtfFontRasterizer fonts;
  for (auto _ : state) benchmark::DoNotOptimize(app::BuildArt(&fonts));
}
BENCHMARK(BM_BuildArtWithFont)->Unit(benchmark::kMillisecond);

void BM_BuildArtWithoutFont(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(app::BuildArt(nullptr));
}
BENCHMARK(BM_BuildArtWithoutFont)->Unit(benchmark::kMillisecond);

void BM_BuildEffectSoundsOnWorker(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(app::sound::BuildEffectSounds());
}
BENCHMARK(BM_BuildEffectSoundsOnWorker)->Unit(benchmark::kMillisecond);

void BM_BuildMusicLoopOnWorker(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(app::sound::BuildMusicLoop());
}
BENCHMARK(BM_BuildMusicLoopOnWorker)->Unit(benchmark::kMillisecond);

}  // namespace
