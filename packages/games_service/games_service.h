#pragma once
// The desktop games service: sign-in of the local player, the signed-in query, score reports to
// the local leaderboards and the leaderboard screen. Sign-in and reports are answered on the
// service's own thread after the set latency, with the outcome its settings give.
#include <cstdint>
#include <functional>
#include <string>

namespace games_service {

class GamesService {
 public:
  using Completion = std::function<void(bool success)>;

  // With the default client configuration.
  static void Initialize();
  // Makes this service the active social platform.
  static void Activate();

  // Signs the local player in. Fails without Initialize and Activate.
  static void Authenticate(Completion onComplete);
  // Any thread.
  static bool IsAuthenticated();
  // Keeps the player's best on the board. Fails when nobody is signed in.
  static void ReportScore(std::int64_t score, const std::string& leaderboardId, Completion onComplete);
  // Opens the leaderboard screen for a signed-in player.
  static void ShowLeaderboardUI();

  // Test control: sign-ins asked for since the last reset.
  static int SignInAttempts();
  // Test control: signed out, not initialised, settings re-read, boards re-read, screen closed.
  static void Reset();
};

}  // namespace games_service
