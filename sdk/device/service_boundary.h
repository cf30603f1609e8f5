#pragma once
// Every SDK service boundary catches every error and logs "mysdk: ex=" followed by its text.
#include <exception>
#include <string>

#include "engine/core/log.h"

namespace sdk {

template <class Work>
void CatchAndLog(Work&& work) noexcept {
  try {
    work();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("mysdk: ex=") + e.what());
  } catch (...) {
    engine::Log::Error("mysdk: ex=unknown error");
  }
}

}  // namespace sdk
