#include "tools/simulate/sim_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/autoplay.h"
#include "app/runtime.h"
#include "engine/core/calendar.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/store/data_folder.h"
#include "engine/store/file_writer.h"
#include "engine/store/preferences.h"

namespace sim {
namespace {

constexpr const char* kMissionLine = "mission completed: ";

app::CommandLine SessionCommandLine(const SimOptions& o, const PlayerPlan& p, const SessionPlan& s, const std::string& dataDir) {
  app::CommandLine c;
  c.headless = true;
  c.autoplay = true;
  c.dataDir = dataDir;
  c.seed = s.seed;
  c.clockStartMs = s.startMs;
  c.country = o.country;
  c.standInsDir = o.standInsDir;
  c.consentYes = p.consentYes;
  c.botTemperature = p.temperature;
  c.audioOutput = false;  // the dummy output's thread would only cost its close at every quit
  // A frame past the session's end: the session itself quits at its end, saving first.
  c.frames = static_cast<std::uint64_t>(std::ceil(o.sessionMinutes * 60 * 60)) + 1;
  return c;
}

// The session ends after its games or its minutes; the quit saves as going to the background does.
void EndWhenDone(engine::World& world, engine::Platform& platform, app::Autoplay& bot, const SessionPlan& s, double seconds) {
  std::function<void()> input = std::move(world.pollInput);
  world.pollInput = [&world, &platform, &bot, input = std::move(input), games = s.games, seconds] {
    if (input) input();
    if (platform.QuitRequested() || (bot.Record().GamesEnded() < games && world.time.now < seconds)) return;
    if (platform.onTerminate) platform.onTerminate();
    platform.RequestQuit();
  };
}

Tables Rows(const PlayerPlan& p, const SessionPlan& s, const app::PlayRecord& record, double seconds, int missions) {
  Tables t;
  for (std::size_t g = 0; g < record.games.size(); ++g) {
    const app::GameRecord& r = record.games[g];
    if (!r.ended && r.moves == 0) continue;  // the game the session ended before
    t.games.push_back({p.player, s.day, s.index, static_cast<int>(g), p.temperature, r.score, r.moves, r.lines, r.combos, r.stars,
                       r.changes, r.seconds / 60, r.bombOffers, r.bombTakes, r.changeOffers, r.changeTakes, r.secondChanceOffers, r.secondChanceTakes, r.ended});
  }
  SessionRow row;
  row.player = p.player;
  row.day = s.day;
  row.session = s.index;
  row.temperature = p.temperature;
  row.start = engine::CalendarText(engine::UtcCalendar(s.startMs));
  row.gamesPlanned = s.games;
  row.gamesPlayed = static_cast<int>(t.games.size());
  row.minutes = seconds / 60;
  row.fullScreenAds = record.fullScreenAds;
  row.rewardedVideos = record.rewardedVideos;
  row.bannerMinutes = record.bannerSeconds / 60;
  row.missionsCompleted = missions;
  row.consentYes = p.consentYes;
  t.sessions.push_back(row);
  return t;
}

// In the child: the session, its rows written to `fd`.
[[noreturn]] void PlayInChild(const SimOptions& o, const PlayerPlan& p, const SessionPlan& s, const std::string& dataDir,
                              int fd) {
  engine::Log::SetStderr(false);
  engine::DataFolder::Set(dataDir);
  engine::Preferences::SetThrowaway(true);  // the folder goes when the player is done
  engine::FileWriter::SetThrowaway(true);
  engine::Log::SetFile(engine::DataFolder::Join("brixel.log"));
  engine::LogCapture log;
  app::PlayRecord record;
  double seconds = 0;
  app::RunHooks hooks;
  const double limit = o.sessionMinutes * 60;
  hooks.started = [&](engine::World& world, engine::Platform& platform, app::Autoplay* bot) {
    bot->PlayOn(p.offerAcceptance, p.botSeed ^ s.seed);
    bot->ChangeStuckPieces(p.changeStuck);
    EndWhenDone(world, platform, *bot, s, limit);
  };
  hooks.stopped = [&](engine::World& world, app::Autoplay* bot) {
    record = bot->Record();
    seconds = world.time.now;
  };
  const int code = app::RunGame(SessionCommandLine(o, p, s, dataDir), hooks);
  int missions = 0;
  for (const std::string& line : log.Lines()) missions += line.rfind(kMissionLine, 0) == 0;
  std::string out;
  if (code == 0) {
    const Tables t = Rows(p, s, record, seconds, missions);
    for (const GameRow& g : t.games) out += CsvLine(g) + "\n";
    out += CsvLine(t.sessions.front()) + "\n";
  }
  for (std::size_t done = 0; done < out.size();) {
    const ssize_t n = write(fd, out.data() + done, out.size() - done);
    if (n <= 0) _exit(3);
    done += static_cast<std::size_t>(n);
  }
  _exit(code == 0 ? 0 : 4);
}

Tables Failed(const PlayerPlan& p, const SessionPlan& s, const std::string& why) {
  Tables t = Rows(p, s, app::PlayRecord{}, 0, 0);
  t.sessions.front().gamesPlayed = 0;
  t.sessions.front().status = why;
  return t;
}

}  // namespace

Tables RunSession(const SimOptions& o, const PlayerPlan& p, const SessionPlan& s, const std::string& dataDir) {
  int fds[2];
  if (pipe(fds) != 0) return Failed(p, s, "no_pipe");
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return Failed(p, s, "no_fork");
  }
  if (child == 0) {
    close(fds[0]);
    PlayInChild(o, p, s, dataDir, fds[1]);
  }
  close(fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return Failed(p, s,
                  WIFSIGNALED(status) ? "crashed_signal_" + std::to_string(WTERMSIG(status))
                                      : "exit_" + std::to_string(WEXITSTATUS(status)));
  Tables t;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    if (!ParseLine(text.substr(start, end - start), t)) return Failed(p, s, "unreadable_rows");
  if (t.sessions.size() != 1) return Failed(p, s, "no_session_row");
  return t;
}

}  // namespace sim
