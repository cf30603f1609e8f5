#include "tools/simulate/sim_options.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "app/command_line.h"

namespace sim {
namespace {

template <typename T>
bool Number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool Temperatures(const std::string& text, std::vector<double>& out) {
  out.clear();
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    double t = 0;
    if (!Number(part, t) || t < 0) return false;
    out.push_back(t);
  }
  return !out.empty();
}

bool Shard(const std::string& text, int& shard, int& shards) {
  const std::size_t slash = text.find('/');
  return slash != std::string::npos && Number(text.substr(0, slash), shard) && Number(text.substr(slash + 1), shards) &&
         shards >= 1 && shard >= 0 && shard < shards;
}

}  // namespace

ParsedSimOptions ParseSimOptions(const std::vector<std::string>& args) {
  ParsedSimOptions r;
  SimOptions& o = r.options;
  o.clockStartMs = *app::ParseIsoDateTime("2027-01-01");
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    const bool hasValue = i + 1 < args.size();
    const std::string value = hasValue ? args[i + 1] : "";
    const auto bad = [&](const std::string& why) { r.error = flag + " " + value + ": " + why; };
    const auto count = [&](int& out, int min) {
      if (!hasValue || !Number(value, out) || out < min) bad("wants a whole number of at least " + std::to_string(min));
      ++i;
    };
    const auto fraction = [&](double& out, double min, double max) {
      if (!hasValue || !Number(value, out) || out < min || out > max)
        bad("wants a number from " + std::to_string(min) + " to " + std::to_string(max));
      ++i;
    };
    if (flag == "--help")
      o.help = true;
    else if (flag == "--players")
      count(o.players, 1);
    else if (flag == "--days")
      count(o.days, 1);
    else if (flag == "--sessions-per-day")
      count(o.sessionsPerDay, 1);
    else if (flag == "--games-per-session")
      fraction(o.gamesPerSession, 1, 1000);
    else if (flag == "--session-minutes")
      fraction(o.sessionMinutes, 0.1, 240);
    else if (flag == "--accept")
      fraction(o.offerAcceptance, 0, 1);
    else if (flag == "--change-stuck")
      fraction(o.changeStuck, 0, 1);
    else if (flag == "--consent-yes")
      fraction(o.consentYes, 0, 1);
    else if (flag == "--jobs")
      count(o.jobs, 1);
    else if (flag == "--no-charts")
      o.charts = false;
    else if (flag == "--no-progress")
      o.progress = false;
    else if (flag == "--country" || flag == "--stand-ins" || flag == "--out" || flag == "--data-root") {
      if (!hasValue || value.empty()) bad("wants a value");
      (flag == "--country" ? o.country : flag == "--out" ? o.outDir : flag == "--data-root" ? o.dataRoot : o.standInsDir) = value;
      ++i;
    } else if (flag == "--seed") {
      if (!hasValue || !Number(value, o.seed)) bad("wants a whole number");
      ++i;
    } else if (flag == "--clock-start") {
      const std::optional<std::int64_t> ms = app::ParseIsoDateTime(value);
      if (!ms) bad("wants a date such as 2027-01-01");
      o.clockStartMs = ms.value_or(0);
      ++i;
    } else if (flag == "--skills") {
      if (!hasValue || !Temperatures(value, o.temperatures)) bad("wants temperatures of 0 or more, such as 0,0.5,2");
      ++i;
    } else if (flag == "--shard") {
      if (!hasValue || !Shard(value, o.shard, o.shards)) bad("wants I/N with 0 <= I < N");
      ++i;
    } else if (flag == "--merge") {
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.mergeDirs.push_back(args[++i]);
      if (o.mergeDirs.empty()) r.error = "--merge wants the output folders of the runs to merge";
    } else {
      r.error = "unknown flag " + flag;
    }
    if (!r.error.empty()) return r;
  }
  for (char& c : o.country) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string SimHelp() {
  return "simulate: plays many sessions of the headless game and sums up how play and ads go.\n"
         "  --players N            players, each from a fresh data folder (100)\n"
         "  --days N               consecutive simulated days (1)\n"
         "  --sessions-per-day N   sessions a day, at random times (4)\n"
         "  --games-per-session M  mean of the games a session plays, geometric (3)\n"
         "  --session-minutes M    a session ends after this many simulated minutes (15)\n"
         "  --country CODE         the device's country (vn)\n"
         "  --stand-ins DIR        the stand-in networks' settings (a scenario folder)\n"
         "  --clock-start DATE     midnight of the first day, UTC (2027-01-01)\n"
         "  --seed N               every player's life follows from it (1)\n"
         "  --skills T,T,...       players cycle through these softmax temperatures; 0: the greedy bot (0,0.5,2)\n"
         "  --accept P             probability a bomb, change or second-chance offer is taken (0.5)\n"
         "  --change-stuck P       probability a player changes a piece that fits nowhere while another does (1)\n"
         "  --consent-yes P        probability the consent panel is answered yes (0.7)\n"
         "  --jobs N               parallel processes (every core)\n"
         "  --shard I/N            only players I, I+N, I+2N, ...\n"
         "  --out DIR              games.csv, sessions.csv, summary.txt and the charts (out/simulate)\n"
         "  --data-root DIR        where the players' data folders live while they play (/dev/shm, else --out)\n"
         "  --merge DIR...         the summary and charts of these runs' CSVs together, into --out\n"
         "  --no-charts, --no-progress\n";
}

}  // namespace sim
