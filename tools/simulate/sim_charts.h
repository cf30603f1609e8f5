#pragma once
// The run's charts as PNGs: the score distribution, ads per session by day, missions by day.
#include <string>

#include "tools/simulate/sim_table.h"

namespace sim {

bool DrawCharts(const Tables& tables, const std::string& folder, std::string& error);

}  // namespace sim
