#pragma once
// An SDK world over the JNI back end, the Java stand-ins back at their defaults.
#include <chrono>
#include <functional>
#include <thread>

#include "tests/sdk/jvm/java_vm.h"
#include "tests/sdk/sdk_world.h"

namespace jvmtest {

class JvmWorld : public sdktest::SdkWorld {
 protected:
  JvmWorld() { StandIns::Reset(); }

  // Steps frames until `done`, for at most a minute (Java threads start slowly under an emulator).
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Steps(1);
    }
    return true;
  }

  const std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace jvmtest
