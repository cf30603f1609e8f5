#include "tools/simulate/sim_charts.h"

namespace sim {

bool DrawCharts(const Tables&, const std::string&, std::string&) { return true; }

}  // namespace sim
