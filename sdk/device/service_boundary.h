#pragma once
// Every SDK service boundary catches every error and logs "mysdk: ex=" followed by its text; work
// that comes after shutdown is dropped without a word.
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "sdk/device/dispatcher_shut_down.h"

namespace sdk {

template <class Work>
void CatchAndLog(Work&& work) noexcept {
  try {
    work();
  } catch (const DispatcherShutDown&) {
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("mysdk: ex=") + e.what());
  } catch (...) {
    engine::Log::Error("mysdk: ex=unknown error");
  }
}

}  // namespace sdk
