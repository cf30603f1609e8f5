#include "packages/games_service/games_service.h"

#include <atomic>
#include <chrono>

#include "engine/core/log.h"
#include "packages/games_service/leaderboard_screen.h"
#include "packages/games_service/leaderboard_store.h"
#include "packages/games_service/service_settings.h"

namespace games_service {
namespace {

// The fields are atomic because the delivery thread writes the sign-in result while other threads
// may read it.
struct Session {
  std::atomic<bool> initialized{false};
  std::atomic<bool> active{false};
  std::atomic<bool> authenticated{false};
  std::atomic<int> signInAttempts{0};
};

Session& TheSession() {
  static Session session;
  return session;
}

void Answer(int latencyMs, const GamesService::Completion& onComplete, bool success) {
  // Without a completion nobody is waiting for the outcome, so nothing is posted.
  if (!onComplete) return;
  ServiceControl::Delivery().Post(std::chrono::milliseconds(latencyMs), [onComplete, success] { onComplete(success); });
}

}  // namespace

void GamesService::Initialize() { TheSession().initialized = true; }

void GamesService::Activate() { TheSession().active = true; }

void GamesService::Authenticate(Completion onComplete) {
  Session& s = TheSession();
  const ServiceSettings settings = ServiceControl::Settings();
  ++s.signInAttempts;
  if (!s.initialized || !s.active) {
    engine::Log::Warning("games_service: sign-in asked before Initialize and Activate; it fails");
    return Answer(0, onComplete, false);
  }
  ServiceControl::Delivery().Post(
      std::chrono::milliseconds(settings.latencyMs), [onComplete = std::move(onComplete), succeeds = settings.signInSucceeds] {
        TheSession().authenticated = succeeds;
        engine::Log::Info(std::string("games_service: sign-in ") + (succeeds ? "succeeded" : "failed"));
        if (onComplete) onComplete(succeeds);
      });
}

bool GamesService::IsAuthenticated() { return TheSession().authenticated; }

void GamesService::ReportScore(std::int64_t score, const std::string& leaderboardId, Completion onComplete) {
  const ServiceSettings settings = ServiceControl::Settings();
  // Sign-in is checked when the score is reported and not again when it is delivered.
  if (!IsAuthenticated() || leaderboardId.empty()) {
    engine::Log::Warning("games_service: score report refused (" +
                         std::string(leaderboardId.empty() ? "no leaderboard id" : "nobody signed in") + ")");
    return Answer(settings.latencyMs, onComplete, false);
  }
  ServiceControl::Delivery().Post(std::chrono::milliseconds(settings.latencyMs),
                                  [score, leaderboardId, player = settings.playerName, onComplete = std::move(onComplete)] {
                                    // False here means the file could not be written; a score
                                    // below the player's best still counts as kept.
                                    const bool kept = LeaderboardStore::Report(leaderboardId, player, score);
                                    if (onComplete) onComplete(kept);
                                  });
}

void GamesService::ShowLeaderboardUI() {
  if (!IsAuthenticated()) {
    engine::Log::Warning("games_service: the leaderboard screen needs a signed-in player");
    return;
  }
  LeaderboardScreen::Show();
}

int GamesService::SignInAttempts() { return TheSession().signInAttempts; }

void GamesService::Reset() {
  Session& s = TheSession();
  s.initialized = false;
  s.active = false;
  s.authenticated = false;
  s.signInAttempts = 0;
  // This also drops waiting answers, so a sign-in still in the queue cannot set the flag cleared
  // above.
  ServiceControl::ResetSettings();
  LeaderboardStore::Forget();
  LeaderboardScreen::Hide();
}

}  // namespace games_service
