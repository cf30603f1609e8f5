#include "sdk/device/main_thread_dispatcher.h"

#include <stdexcept>

#include "sdk/device/device_bridge.h"
#include "sdk/device/dispatcher_shut_down.h"

namespace sdk {

// Never destroyed either: a package's thread may still hand work over while the process exits.
MainThreadDispatcher::Queue& MainThreadDispatcher::TheQueue() {
  static Queue* queue = new Queue;
  return *queue;
}

bool MainThreadDispatcher::ShutDown() {
  const std::uint64_t went = wentAfterWorld_.load();
  return !live_.load() && went != 0 && went == engine::World::Made();
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
  MainThreadDispatcher* d = live_.load();
  if (!d && ShutDown()) throw DispatcherShutDown();
  if (!d)
    throw std::runtime_error(
        "No MainThreadDispatcher object was found in the scene; add one to the first scene so work from "
        "other threads can reach the main thread.");
  return *d;
}

// The first SDK object of the first scene: where a missing Java VM is best told.
void MainThreadDispatcher::OnCreate() {
  if (!ClaimInstance(this)) return;
  live_.store(this);
  DeviceBridge::CheckAttached();
}

void MainThreadDispatcher::OnDestroy() {
  MainThreadDispatcher* self = this;
  if (live_.compare_exchange_strong(self, nullptr)) wentAfterWorld_.store(engine::World::Made());
}

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
  // std::function needs a copyable callable, so the routine sits behind a shared pointer.
  auto owned = std::make_shared<engine::Routine>(std::move(routine));
  Queue& q = TheQueue();
  std::lock_guard guard(q.lock);
  q.items.push_back([owned] {
    if (MainThreadDispatcher* d = live_.load()) d->StartRoutine(std::move(*owned));
  });
}

void MainThreadDispatcher::Enqueue(Action action) { Enqueue(ActionWrapper(std::move(action))); }

engine::Routine MainThreadDispatcher::ActionWrapper(Action action) {
  action();
  co_await engine::NextFrame();
}

std::size_t MainThreadDispatcher::Pending() {
  Queue& q = TheQueue();
  std::lock_guard guard(q.lock);
  return q.items.size();
}

void MainThreadDispatcher::Drain() {
  Queue& q = TheQueue();
  std::lock_guard guard(q.lock);
  while (!q.items.empty()) {
    // Taken out before it runs, so an item that throws is not run again.
    auto item = std::move(q.items.front());
    q.items.pop_front();
    item();
  }
}

}  // namespace sdk
