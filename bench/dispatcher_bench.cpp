// Main-thread dispatcher: items enqueued from four threads and drained by the main thread's frames.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "sdk/device/main_thread_dispatcher.h"

namespace {

void BM_DispatcherFourProducers(benchmark::State& state) {
  constexpr int kThreads = 4;
  const int perThread = static_cast<int>(state.range(0));
  engine::World world;
  world.CreateNode("MainThreadDispatcher")->AddComponent<sdk::MainThreadDispatcher>();
  // A plain integer is enough, since the items that raise it run inside Step on this thread.
  std::int64_t ran = 0;  // main thread only
  for (auto _ : state) {
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
      producers.emplace_back([&] {
        for (int i = 0; i < perThread; ++i) sdk::MainThreadDispatcher::Instance().Enqueue([&ran] { ++ran; });
        // Raised after the last enqueue. The wait below reads this count before Pending, so once
        // all four are in, an empty queue means nothing more can arrive.
        ++finished;
      });
    while (finished < kThreads || sdk::MainThreadDispatcher::Pending() > 0) world.Step();
    for (auto& p : producers) p.join();
  }
  world.Step();  // lets the last wrappers end
  // With the argument 10000, each iteration must add 40000.
  if (ran != state.iterations() * kThreads * perThread) state.SkipWithError("items lost");
  state.SetItemsProcessed(ran);
}
// Wall-clock time, because the producers' work is on threads that the main thread's CPU time
// leaves out.
BENCHMARK(BM_DispatcherFourProducers)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
