#include "tools/simulate/sim_plan.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

// splitmix64: the same draws on every machine and standard library.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }  // [0, 1)

 private:
  std::uint64_t state_;
};

// Geometric on 1, 2, ... with this mean.
int Geometric(Draws& d, double mean) {
  const double p = 1.0 / mean;
  if (p >= 1) return 1;
  const double u = 1.0 - d.Unit();  // (0, 1]
  return 1 + static_cast<int>(std::floor(std::log(u) / std::log1p(-p)));
}

}  // namespace

PlayerPlan PlanPlayer(const SimOptions& o, int player) {
  Draws d(o.seed * 0x100000001B3ull + static_cast<std::uint64_t>(player));
  PlayerPlan p;
  p.player = player;
  p.temperature = o.temperatures[static_cast<std::size_t>(player) % o.temperatures.size()];
  p.offerAcceptance = o.offerAcceptance;
  p.changeStuck = o.changeStuck;
  p.consentYes = d.Unit() < o.consentYes;
  p.botSeed = d.Next();
  // Each session starts at a random time of its own share of the day, early enough to end in it:
  // sessions never overlap and stay in their day.
  const std::int64_t share = kDayMs / o.sessionsPerDay;
  const auto length = static_cast<std::int64_t>(o.sessionMinutes * 60 * 1000);
  const std::int64_t room = std::max<std::int64_t>(share - length, 1);
  for (int day = 0; day < o.days; ++day)
    for (int s = 0; s < o.sessionsPerDay; ++s) {
      SessionPlan plan;
      plan.day = day;
      plan.index = s;
      const auto offset = static_cast<std::int64_t>(d.Unit() * static_cast<double>(room));
      plan.startMs = o.clockStartMs + day * kDayMs + s * share + offset / 1000 * 1000;
      plan.games = Geometric(d, o.gamesPerSession);
      plan.seed = d.Next() >> 1;
      p.sessions.push_back(plan);
    }
  return p;
}

std::vector<int> ShardPlayers(const SimOptions& o) {
  std::vector<int> players;
  for (int p = o.shard; p < o.players; p += o.shards) players.push_back(p);
  return players;
}

}  // namespace sim
