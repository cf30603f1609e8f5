#include "tools/simulate/sim_table.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

namespace sim {

const char* const kGamesHeader =
    "player,day,session,game,temperature,score,moves,lines,combos,stars,changes,minutes,bomb_offers,bomb_takes,"
    "change_offers,change_takes,second_chance_offers,second_chance_takes,lost";
const char* const kSessionsHeader =
    "player,day,session,temperature,start,games_planned,games_played,minutes,full_screen_ads,rewarded_videos,"
    "banner_minutes,missions_completed,consent_yes,status";

namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream in(line);
  for (std::string part; std::getline(in, part, ',');) f.push_back(part);
  return f;
}

std::string Fixed(double v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

template <typename... T>
std::string Join(const T&... parts) {
  std::string s;
  ((s += (s.empty() ? "" : ",") + parts), ...);
  return s;
}

std::string S(int v) { return std::to_string(v); }

bool Int(const std::string& s, int& out) {
  try {
    std::size_t used = 0;
    out = std::stoi(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

bool Real(const std::string& s, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

bool ParseGame(const std::vector<std::string>& f, GameRow& r) {
  int lost = 0;
  return f.size() == 19 && Int(f[0], r.player) && Int(f[1], r.day) && Int(f[2], r.session) && Int(f[3], r.game) &&
         Real(f[4], r.temperature) && Int(f[5], r.score) && Int(f[6], r.moves) && Int(f[7], r.lines) && Int(f[8], r.combos) &&
         Int(f[9], r.stars) && Int(f[10], r.changes) && Real(f[11], r.minutes) && Int(f[12], r.bombOffers) &&
         Int(f[13], r.bombTakes) && Int(f[14], r.changeOffers) && Int(f[15], r.changeTakes) &&
         Int(f[16], r.secondChanceOffers) && Int(f[17], r.secondChanceTakes) && Int(f[18], lost) && ((r.lost = lost != 0), true);
}

bool ParseSession(const std::vector<std::string>& f, SessionRow& r) {
  int yes = 0;
  if (f.size() != 14) return false;
  r.start = f[4];
  r.status = f[13];
  return Int(f[0], r.player) && Int(f[1], r.day) && Int(f[2], r.session) && Real(f[3], r.temperature) &&
         Int(f[5], r.gamesPlanned) && Int(f[6], r.gamesPlayed) && Real(f[7], r.minutes) && Int(f[8], r.fullScreenAds) &&
         Int(f[9], r.rewardedVideos) && Real(f[10], r.bannerMinutes) && Int(f[11], r.missionsCompleted) && Int(f[12], yes) &&
         ((r.consentYes = yes != 0), true);
}

template <typename Row>
bool ReadFile(const std::string& path, const char* header, Row row, std::vector<Row>& rows, std::string& error,
              bool (*parse)(const std::vector<std::string>&, Row&)) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line) || line != header) {
    error = path + ": missing, or not a table of the simulator";
    return false;
  }
  for (int n = 2; std::getline(in, line); ++n) {
    if (!parse(Fields(line), row)) {
      error = path + ": line " + std::to_string(n) + " is unreadable";
      return false;
    }
    rows.push_back(row);
  }
  return true;
}

template <typename Row>
bool WriteFile(const std::string& path, const char* header, const std::vector<Row>& rows, std::string& error) {
  std::ofstream out(path, std::ios::trunc);
  out << header << '\n';
  for (const Row& r : rows) out << CsvLine(r) << '\n';
  out.flush();
  if (!out) error = "cannot write " + path;
  return static_cast<bool>(out);
}

}  // namespace

std::string CsvLine(const GameRow& r) {
  return Join(S(r.player), S(r.day), S(r.session), S(r.game), Fixed(r.temperature, 2), S(r.score), S(r.moves), S(r.lines),
              S(r.combos), S(r.stars), S(r.changes), Fixed(r.minutes, 3), S(r.bombOffers), S(r.bombTakes),
              S(r.changeOffers), S(r.changeTakes), S(r.secondChanceOffers), S(r.secondChanceTakes), S(r.lost));
}

std::string CsvLine(const SessionRow& r) {
  return Join(S(r.player), S(r.day), S(r.session), Fixed(r.temperature, 2), r.start, S(r.gamesPlanned), S(r.gamesPlayed),
              Fixed(r.minutes, 3), S(r.fullScreenAds), S(r.rewardedVideos), Fixed(r.bannerMinutes, 3), S(r.missionsCompleted),
              S(r.consentYes), r.status);
}

bool ParseLine(const std::string& line, Tables& into) {
  const std::vector<std::string> f = Fields(line);
  GameRow g;
  SessionRow s;
  if (ParseGame(f, g)) return into.games.push_back(g), true;
  if (ParseSession(f, s)) return into.sessions.push_back(s), true;
  return false;
}

void Tables::Append(const Tables& other) {
  games.insert(games.end(), other.games.begin(), other.games.end());
  sessions.insert(sessions.end(), other.sessions.begin(), other.sessions.end());
}

void Tables::Sort() {
  std::stable_sort(games.begin(), games.end(), [](const GameRow& a, const GameRow& b) {
    return std::tie(a.player, a.day, a.session, a.game) < std::tie(b.player, b.day, b.session, b.game);
  });
  std::stable_sort(sessions.begin(), sessions.end(), [](const SessionRow& a, const SessionRow& b) {
    return std::tie(a.player, a.day, a.session) < std::tie(b.player, b.day, b.session);
  });
}

bool WriteTables(const Tables& t, const std::string& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path dir(folder);
  return WriteFile((dir / "games.csv").string(), kGamesHeader, t.games, error) &&
         WriteFile((dir / "sessions.csv").string(), kSessionsHeader, t.sessions, error);
}

bool ReadTables(const std::string& folder, Tables& t, std::string& error) {
  const std::filesystem::path dir(folder);
  return ReadFile((dir / "games.csv").string(), kGamesHeader, GameRow{}, t.games, error, ParseGame) &&
         ReadFile((dir / "sessions.csv").string(), kSessionsHeader, SessionRow{}, t.sessions, error, ParseSession);
}

}  // namespace sim
