#pragma once
// Hands work from other threads to the main thread: one process-wide first-in-first-out queue,
// drained every frame. Each item runs inside a timed routine of its own on the dispatcher, so a
// failing item ends only itself. The queue's lock is held while items run: an item that queues
// another (re-entering the lock) has it run in the same drain.
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/world.h"

namespace sdk {

class MainThreadDispatcher : public engine::Component, public engine::ProcessSingleton<MainThreadDispatcher> {
 public:
  using Action = std::function<void()>;

  // The live dispatcher. Any thread. Throws DispatcherShutDown after the live one has gone and no
  // world has been made since (the app has shut down), std::runtime_error when there is none.
  static MainThreadDispatcher& Instance();
  static bool Exists() { return live_.load() != nullptr; }
  static bool ShutDown();

  // Queues a work item that starts the routine on the dispatcher object. Any thread.
  void Enqueue(engine::Routine routine);
  // Queues ActionWrapper(action). Any thread.
  void Enqueue(Action action);
  static engine::Routine ActionWrapper(Action action);

  // Items waiting (for tests and benchmarks).
  static std::size_t Pending();

 protected:
  void OnCreate() override;
  void OnFrame() override { Drain(); }
  void OnDestroy() override;

 private:
  struct Queue {
    std::recursive_mutex lock;
    std::deque<std::function<void()>> items;
  };
  // Made on first use, before any dispatcher exists, and never replaced.
  static Queue& TheQueue();
  void Drain();

  // The registered instance, readable from any thread (object handles are main-thread only).
  static inline std::atomic<MainThreadDispatcher*> live_{nullptr};
  // engine::World::Made() when the live one went; 0: none has gone.
  static inline std::atomic<std::uint64_t> wentAfterWorld_{0};
};

}  // namespace sdk
