// The maker's session simulator: many players of the headless game, their games and ads summed up.
#include <iostream>

#include "tools/simulate/sim_options.h"
#include "tools/simulate/sim_run.h"

int main(int argc, char* argv[]) {
  const sim::ParsedSimOptions parsed = sim::ParseSimOptions({argv + 1, argv + argc});
  if (!parsed.error.empty()) {
    std::cerr << "simulate: " << parsed.error << "\nRun 'simulate --help' for the list of flags." << std::endl;
    return 2;
  }
  if (parsed.options.help) {
    std::cout << sim::SimHelp();
    return 0;
  }
  return parsed.options.mergeDirs.empty() ? sim::RunSimulation(parsed.options) : sim::MergeRuns(parsed.options);
}
