#pragma once
// A whole run: the shard's players spread over parallel worker processes, a progress bar, and at
// the end the CSVs, the summary and the charts in the output folder. A merge reads the CSVs of
// runs (shards) instead of playing.
#include "tools/simulate/sim_options.h"

namespace sim {

// The process exit code.
int RunSimulation(const SimOptions& options);
int MergeRuns(const SimOptions& options);

}  // namespace sim
