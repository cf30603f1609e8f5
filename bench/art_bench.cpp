// Start-up cost of the generated art and sound, and what the music costs as it plays. The first
// frame waits for the art only; the effects are made on a worker thread meanwhile.
#include <benchmark/benchmark.h>

#include "app/art/art_library.h"
#include "app/sound/effect_sounds.h"
#include "app/sound/music_stream.h"
#include "engine/audio/audio_device.h"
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

// One second of the music, made in the mixer's blocks as the audio thread makes it: its share of
// one core is this time per second.
void BM_MusicOneSecondOnAudioThread(benchmark::State& state) {
  app::sound::MusicStream music(engine::kOutputRate);
  constexpr int kBlock = 1024;
  std::vector<float> block(2 * kBlock);
  for (auto _ : state)
    for (int done = 0; done < engine::kOutputRate; done += kBlock) music.Render(block.data(), kBlock);
}
BENCHMARK(BM_MusicOneSecondOnAudioThread)->Unit(benchmark::kMillisecond);

}  // namespace
