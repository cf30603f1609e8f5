#pragma once
// How one stand-in ad network behaves: its section of "adnets.json" in the data folder (members
// "a" to "e"), then whatever tests and tools change through its control. Every key is optional:
//   "fill_percent": loads that end with an ad, 0..100 (default 90)
//   "latency_ms":   delay before each load answer, 0..60000 (default 800)
//   "load_answers": false makes every load stay unanswered (default true)
//   "show_fails":   every show request fails to show (default false)
//   "reward":       "player" (default: the player watches to the end or skips in the overlay),
//                   "earned" or "skipped" (the showing ends by itself after its countdown)
//   "ad_seconds":   countdown of a full-screen ad or rewarded video, 1..120 (default 5)
//   "synchronous":  answer at once on the calling thread (default false)
// A file that cannot be parsed is logged and moved aside; a bad value is logged and keeps its
// default.
#include <string>

namespace adnet {

enum class RewardOutcome { Player, Earned, Skipped };

struct Behaviour {
  static constexpr const char* kFileName = "adnets.json";

  int fillPercent = 90;
  int latencyMs = 800;
  bool loadAnswers = true;
  bool showFails = false;
  RewardOutcome reward = RewardOutcome::Player;
  int adSeconds = 5;
  bool synchronous = false;

  // The section of the file; a missing file or section gives the defaults.
  static Behaviour Load(const std::string& section);
};

}  // namespace adnet
