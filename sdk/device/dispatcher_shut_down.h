#pragma once
// Raised for work handed to the main thread after the dispatcher's world has gone (the app has
// shut down): nothing is left to run it, and nothing is wrong with the set-up, so service
// boundaries drop it quietly.
#include <stdexcept>

namespace sdk {

class DispatcherShutDown : public std::runtime_error {
 public:
  DispatcherShutDown() : std::runtime_error("the main-thread dispatcher has shut down; the work is dropped") {}
};

}  // namespace sdk
