#pragma once
// Who a simulated player is and when they play, all drawn from the run's seed and the player's
// number, so any player's life can be replayed alone (one shard, one job) as it ran in the crowd.
#include <cstdint>
#include <vector>

#include "tools/simulate/sim_options.h"

namespace sim {

struct SessionPlan {
  int day = 0;               // 0: the first day
  int index = 0;             // within the day
  std::int64_t startMs = 0;  // calendar, UTC
  int games = 1;             // the session ends after this many games (or its minutes)
  std::uint64_t seed = 0;
};

struct PlayerPlan {
  int player = 0;
  double temperature = 0;  // 0: the greedy bot
  double offerAcceptance = 0;
  double changeStuck = 0;
  bool consentYes = true;
  std::uint64_t botSeed = 0;  // offers and choices
  std::vector<SessionPlan> sessions;
};

PlayerPlan PlanPlayer(const SimOptions& options, int player);

// The players of this shard, in order.
std::vector<int> ShardPlayers(const SimOptions& options);

}  // namespace sim
