#pragma once
// Brings an answer that may arrive on a package's thread to the main thread. Made on the main
// thread, which it notes: an answer given there during the request is handled at once, one from
// any other thread waits for the dispatcher's next drain.
#include <thread>

#include "sdk/device/main_thread_dispatcher.h"

namespace sdk {

class MainThreadHandoff {
 public:
  // On the main thread.
  static MainThreadHandoff Here() { return MainThreadHandoff(std::this_thread::get_id()); }

  // Any thread. Throws, as MainThreadDispatcher::Instance() does, when the action must be queued
  // and there is no dispatcher.
  void Run(MainThreadDispatcher::Action action) const;

 private:
  explicit MainThreadHandoff(std::thread::id mainThread) : mainThread_(mainThread) {}

  std::thread::id mainThread_;
};

}  // namespace sdk
