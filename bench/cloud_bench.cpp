// Cloud figures: one analytics event sent through the cloud services once they are ready.
#include <benchmark/benchmark.h>

#include "bench/nim_bench_scene.h"

namespace {

void BM_LogEventOnceReady(benchmark::State& state) {
  NimBenchScene scene;
  if (scene.Nim().statusInitNim != 1) {
    state.SkipWithError("the cloud services did not come up");
    return;
  }
  for (auto _ : state) scene.Nim().logEvent("Show_ads_full");
}
BENCHMARK(BM_LogEventOnceReady);

}  // namespace
