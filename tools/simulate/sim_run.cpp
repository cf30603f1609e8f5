#include "tools/simulate/sim_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include "app/runtime.h"
#include "tools/simulate/sim_charts.h"
#include "tools/simulate/sim_plan.h"
#include "tools/simulate/sim_progress.h"
#include "tools/simulate/sim_session.h"
#include "tools/simulate/sim_summary.h"
#include "tools/simulate/sim_table.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

fs::path PartDir(const SimOptions& o, int job) { return fs::path(o.outDir) / "parts" / ("job" + std::to_string(job)); }

// In memory where there is a memory file system: the saves' syncs cost nothing there.
fs::path DataRoot(const SimOptions& o) {
  std::error_code ec;
  if (!o.dataRoot.empty()) return o.dataRoot;
  if (fs::is_directory("/dev/shm", ec)) return fs::path("/dev/shm") / ("brixel-simulate-" + std::to_string(getpid()));
  return fs::path(o.outDir) / "data";
}

// A worker process: its share of the shard's players, session by session; a byte on `progress`
// for each session done, its rows into its part folder.
[[noreturn]] void Work(const SimOptions& o, const fs::path& dataRoot, const std::vector<int>& players, int job, int jobs,
                       int progress) {
  Tables rows;
  for (std::size_t k = static_cast<std::size_t>(job); k < players.size(); k += static_cast<std::size_t>(jobs)) {
    const PlayerPlan plan = PlanPlayer(o, players[k]);
    const fs::path data = dataRoot / ("player" + std::to_string(plan.player));
    std::error_code ec;
    fs::remove_all(data, ec);  // a fresh install
    for (const SessionPlan& s : plan.sessions) {
      rows.Append(RunSession(o, plan, s, data.string()));
      const char done = 1;
      if (write(progress, &done, 1) != 1) _exit(5);
    }
    fs::remove_all(data, ec);
  }
  std::string error;
  _exit(WriteTables(rows, PartDir(o, job).string(), error) ? 0 : 6);
}

int Jobs(const SimOptions& o, std::size_t players) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::max(1, std::min(o.jobs > 0 ? o.jobs : cores, static_cast<int>(players)));
}

int Report(const SimOptions& o, Tables& tables) {
  tables.Sort();
  std::string error;
  if (!WriteTables(tables, o.outDir, error)) {
    std::cerr << "simulate: " << error << std::endl;
    return 1;
  }
  const std::string summary = Summary(tables);
  std::cout << summary;
  std::ofstream(fs::path(o.outDir) / "summary.txt") << summary;
  if (o.charts && !DrawCharts(tables, o.outDir, error)) {
    std::cerr << "simulate: " << error << std::endl;
    return 1;
  }
  std::cout << "Tables " << (fs::path(o.outDir) / "games.csv").string() << " and sessions.csv"
            << (o.charts ? ", charts *.png" : "") << " in " << o.outDir << std::endl;
  return 0;
}

}  // namespace

int RunSimulation(const SimOptions& o) {
  const std::vector<int> players = ShardPlayers(o);
  const int jobs = Jobs(o, players.size());
  std::error_code ec;
  fs::remove_all(fs::path(o.outDir) / "parts", ec);
  fs::create_directories(o.outDir, ec);
  const fs::path dataRoot = DataRoot(o);
  app::PrepareAssets();  // once, for every session's child

  int progress[2];
  if (pipe(progress) != 0) {
    std::cerr << "simulate: no pipe for the workers" << std::endl;
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  std::fflush(nullptr);
  std::vector<pid_t> workers;
  for (int j = 0; j < jobs; ++j) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(progress[0]);
      Work(o, dataRoot, players, j, jobs, progress[1]);
    }
    if (pid > 0) workers.push_back(pid);
  }
  close(progress[1]);
  const int total = static_cast<int>(players.size()) * o.days * o.sessionsPerDay;
  Progress bar(total, o.progress && isatty(STDERR_FILENO));
  char buf[256];
  for (ssize_t n; (n = read(progress[0], buf, sizeof buf)) > 0;) bar.Done(static_cast<int>(n));
  close(progress[0]);
  bar.Finish();
  bool workersOk = workers.size() == static_cast<std::size_t>(jobs);
  for (const pid_t pid : workers) {
    int status = 0;
    waitpid(pid, &status, 0);
    workersOk = workersOk && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!workersOk) {
    std::cerr << "simulate: a worker process failed; nothing is summed up" << std::endl;
    return 1;
  }
  Tables tables;
  std::string error;
  for (int j = 0; j < jobs; ++j)
    if (!ReadTables(PartDir(o, j).string(), tables, error)) {
      std::cerr << "simulate: " << error << std::endl;
      return 1;
    }
  fs::remove_all(fs::path(o.outDir) / "parts", ec);
  fs::remove_all(dataRoot, ec);
  const int code = Report(o, tables);
  std::printf("Ran %zu sessions and %zu games in %.1f s on %d processes: %.2f sessions/s and %.1f games/min per process\n",
              tables.sessions.size(), tables.games.size(), seconds, jobs,
              static_cast<double>(tables.sessions.size()) / seconds / jobs,
              static_cast<double>(tables.games.size()) * 60 / seconds / jobs);
  return code;
}

int MergeRuns(const SimOptions& o) {
  Tables tables;
  std::string error;
  for (const std::string& dir : o.mergeDirs)
    if (!ReadTables(dir, tables, error)) {
      std::cerr << "simulate: " << error << std::endl;
      return 1;
    }
  return Report(o, tables);
}

}  // namespace sim
