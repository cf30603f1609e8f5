#pragma once
// The seed of the stand-ins' chance (fills, tokens): the run's --seed, so a replay gets the same
// answers. Unset, each use draws a fresh one.
#include <cstdint>
#include <string_view>

namespace stand_in {

void SetSeed(std::uint64_t seed);
// A seed of its own for each user of chance, named by `user`.
std::uint64_t SeedFor(std::string_view user);

}  // namespace stand_in
