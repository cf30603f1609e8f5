#include "packages/stand_in/seed.h"

#include <atomic>
#include <random>

namespace stand_in {
namespace {

std::atomic<bool> seeded{false};
std::atomic<std::uint64_t> runSeed{0};

// FNV-1a: the same mix of a name on every platform.
std::uint64_t Mix(std::uint64_t seed, std::string_view name) {
  std::uint64_t h = 1469598103934665603ull ^ seed;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

}  // namespace

void SetSeed(std::uint64_t seed) {
  runSeed = seed;
  seeded = true;
}

std::uint64_t SeedFor(std::string_view user) {
  if (!seeded) return (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  return Mix(runSeed, user);
}

}  // namespace stand_in
