#include "engine/store/moved_aside.h"

#include <filesystem>

namespace engine {

std::string MovedAsideName(const std::string& path, int number) {
  return number <= 1 ? path + ".corrupt" : path + "." + std::to_string(number) + ".corrupt";
}

std::string NextMovedAsideName(const std::string& path) {
  std::error_code ec;
  for (int n = 1; n < kMovedAsideCap; ++n)
    if (!std::filesystem::exists(MovedAsideName(path, n), ec)) return MovedAsideName(path, n);
  return MovedAsideName(path, kMovedAsideCap);
}

}  // namespace engine
