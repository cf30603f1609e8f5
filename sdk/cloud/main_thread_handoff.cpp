/*
 * Runs the action directly on the noted thread, and queues it from elsewhere.
 */
#include "sdk/cloud/main_thread_handoff.h"

namespace sdk {

void MainThreadHandoff::Run(MainThreadDispatcher::Action action) const {
  if (std::this_thread::get_id() == mainThread_)
    action();
  else
    MainThreadDispatcher::Instance().Enqueue(std::move(action));
}

}  // namespace sdk
