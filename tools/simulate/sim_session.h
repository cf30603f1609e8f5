#pragma once
// One session of a player: a launch of the headless game on the player's data folder at the
// session's simulated time, games until the session ends, and a quit that saves as a phone's app
// does when it is left. Each session runs in a child process forked from a parent that has made
// the art and sounds once: the child starts with the state of a fresh launch (nothing of an
// earlier session's memory), reads what the earlier sessions stored, and hands its rows back.
#include <string>

#include "tools/simulate/sim_options.h"
#include "tools/simulate/sim_plan.h"
#include "tools/simulate/sim_table.h"

namespace sim {

// The rows of the session (its games and itself); a session whose child failed has no game rows
// and its status says why.
Tables RunSession(const SimOptions& options, const PlayerPlan& player, const SessionPlan& session, const std::string& dataDir);

}  // namespace sim
