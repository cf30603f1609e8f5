#pragma once
// The summary table of a run, from its rows alone (so a merge of shards sums up the same).
#include <string>

#include "tools/simulate/sim_table.h"

namespace sim {

std::string Summary(const Tables& tables);

}  // namespace sim
