#include "tools/simulate/sim_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace sim {
namespace {

// The nearest-rank percentile of sorted values.
int Percentile(const std::vector<int>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double Per(double total, double count) { return count > 0 ? total / count : 0; }

std::string Line(const char* label, double value, int digits = 2) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "  %-34s %12.*f\n", label, digits, value);
  return buf;
}

std::string Row(const std::vector<std::string>& cells) {
  std::string s = " ";
  for (const std::string& c : cells) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %12s", c.c_str());
    s += buf;
  }
  return s + "\n";
}

std::string Num(double v, int digits = 2) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

struct DayTotals {
  int sessions = 0;
  double minutes = 0;
  int full = 0, rewarded = 0, missions = 0;
};

}  // namespace

std::string Summary(const Tables& t) {
  std::set<int> players;
  std::vector<int> scores;
  double moves = 0, minutes = 0, lines = 0, combos = 0, stars = 0, changes = 0;
  int bombOffers = 0, bombTakes = 0, changeOffers = 0, changeTakes = 0, secondOffers = 0, secondTakes = 0, lost = 0;
  for (const GameRow& g : t.games) {
    scores.push_back(g.score);
    moves += g.moves, minutes += g.minutes, lines += g.lines, combos += g.combos, stars += g.stars;
    changes += g.changes;
    bombOffers += g.bombOffers, bombTakes += g.bombTakes;
    changeOffers += g.changeOffers, changeTakes += g.changeTakes;
    secondOffers += g.secondChanceOffers, secondTakes += g.secondChanceTakes;
    lost += g.lost;
  }
  std::sort(scores.begin(), scores.end());
  double sessionMinutes = 0, bannerMinutes = 0;
  int full = 0, rewarded = 0, failed = 0;
  std::map<int, DayTotals> days;
  for (const SessionRow& s : t.sessions) {
    players.insert(s.player);
    sessionMinutes += s.minutes, bannerMinutes += s.bannerMinutes;
    full += s.fullScreenAds, rewarded += s.rewardedVideos;
    failed += s.status != "ok";
    DayTotals& d = days[s.day];
    ++d.sessions;
    d.minutes += s.minutes;
    d.full += s.fullScreenAds, d.rewarded += s.rewardedVideos, d.missions += s.missionsCompleted;
  }
  const double games = static_cast<double>(t.games.size());
  const double sessions = static_cast<double>(t.sessions.size());
  const double hours = sessionMinutes / 60;

  std::string out = "Simulated play\n";
  out += Line("players", static_cast<double>(players.size()), 0);
  out += Line("sessions", sessions, 0);
  out += Line("sessions that broke off", failed, 0);
  out += Line("games", games, 0);
  out += Line("games lost (the others ran out of time)", lost, 0);
  out += Line("simulated hours played", hours);
  out += "Score per game (percentiles)\n";
  for (const double p : {10.0, 25.0, 50.0, 75.0, 90.0, 99.0}) {
    const std::string label = "p" + Num(p, 0);
    out += Line(label.c_str(), Percentile(scores, p), 0);
  }
  out += "Per game\n";
  out += Line("moves", Per(moves, games));
  out += Line("simulated minutes", Per(minutes, games));
  out += Line("lines", Per(lines, games));
  out += Line("combos", Per(combos, games));
  out += Line("stars", Per(stars, games));
  out += Line("changes", Per(changes, games));
  out += "Rewarded offers (offered / taken)\n";
  out += Line("bomb offered", bombOffers, 0);
  out += Line("bomb taken", bombTakes, 0);
  out += Line("change offered", changeOffers, 0);
  out += Line("change taken", changeTakes, 0);
  out += Line("second chance offered", secondOffers, 0);
  out += Line("second chance taken", secondTakes, 0);
  out += "Ads\n";
  out += Line("full-screen ads per session", Per(full, sessions));
  out += Line("full-screen ads per simulated hour", Per(full, hours));
  out += Line("rewarded videos per session", Per(rewarded, sessions));
  out += Line("rewarded videos per simulated hour", Per(rewarded, hours));
  out += Line("banner minutes per session", Per(bannerMinutes, sessions));
  out += Line("banner share of play time (%)", 100 * Per(bannerMinutes, sessionMinutes), 1);
  out += "By skill (softmax temperature; 0 is the greedy bot)\n";
  out += Row({"temperature", "games", "median score", "moves/game"});
  std::map<double, std::pair<std::vector<int>, double>> skills;  // scores, moves
  for (const GameRow& g : t.games) {
    skills[g.temperature].first.push_back(g.score);
    skills[g.temperature].second += g.moves;
  }
  for (auto& [temperature, k] : skills) {
    std::sort(k.first.begin(), k.first.end());
    const double n = static_cast<double>(k.first.size());
    out +=
        Row({Num(temperature), std::to_string(k.first.size()), std::to_string(Percentile(k.first, 50)), Num(Per(k.second, n))});
  }
  out += "By day\n";
  out += Row({"day", "sessions", "full/session", "video/session", "missions"});
  for (const auto& [day, d] : days)
    out += Row({std::to_string(day + 1), std::to_string(d.sessions), Num(Per(d.full, d.sessions)),
                Num(Per(d.rewarded, d.sessions)), std::to_string(d.missions)});
  return out;
}

}  // namespace sim
