#pragma once
// The simulator's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct SimOptions {
  int players = 100;                            // --players N
  int days = 1;                                 // --days N
  int sessionsPerDay = 4;                       // --sessions-per-day N
  double gamesPerSession = 3;                   // --games-per-session MEAN: geometric
  double sessionMinutes = 15;                   // --session-minutes M: a session ends after this at the latest
  std::string country = "vn";                   // --country CODE
  std::string standInsDir;                      // --stand-ins DIR
  std::string outDir = "out/simulate";          // --out DIR
  std::string dataRoot;                         // --data-root DIR: the players' data folders; empty: /dev/shm, else --out
  std::uint64_t seed = 1;                       // --seed N
  std::int64_t clockStartMs = 0;                // --clock-start ISO: midnight of day 1 (UTC); default 2027-01-01
  std::vector<double> temperatures{0, 0.5, 2};  // --skills T,T,...: 0 the greedy bot; players cycle through them
  double offerAcceptance = 0.5;                 // --accept P: a rewarded offer is taken
  double changeStuck = 1;                       // --change-stuck P: a piece that fits nowhere is changed
  double consentYes = 0.7;                      // --consent-yes P: the consent panel is answered yes
  int jobs = 0;                                 // --jobs N; 0: every core
  int shard = 0, shards = 1;                    // --shard I/N: players I, I+N, ...
  bool charts = true;                           // --no-charts
  bool progress = true;                         // --no-progress
  std::vector<std::string> mergeDirs;           // --merge DIR...: only the summary and charts of these runs
  bool help = false;
};

struct ParsedSimOptions {
  SimOptions options;
  std::string error;
};

ParsedSimOptions ParseSimOptions(const std::vector<std::string>& args);
std::string SimHelp();

}  // namespace sim
