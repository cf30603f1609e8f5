#pragma once
// The leaderboard: sign-in to the games service, score submission and the leaderboard screen,
// with one pending action that survives a sign-in. One per process: created with the first
// scene, it survives scene loads. Main thread; the service's answers come back through the
// main-thread dispatcher.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/world.h"
#include "sdk/device/sdk_settings.h"

namespace sdk {

enum LEADER_BOARD_TYPE : int {
  TYPE_LEVEL = 0,  // the high-score leaderboard
};

class SocialHelper : public engine::Component, public engine::ProcessSingleton<SocialHelper> {
 public:
  static constexpr const char* kLoginOkKey = "mem_login_gg_ok";

  // Sign-in states.
  static constexpr int kNotAttempted = 0;
  static constexpr int kSignedIn = 1;
  static constexpr int kSigningIn = 2;
  static constexpr int kFailed = -1;
  // Pending actions.
  static constexpr int kNoAction = -1;
  static constexpr int kSubmitScore = 1;
  static constexpr int kShowLeaderBoard = 2;

  using OnLoginService = std::function<void(std::int32_t, std::string, std::string, std::string)>;

  void submitScore(LEADER_BOARD_TYPE type, std::int32_t score);
  void showLeaderBoard();
  void authentSocial(OnLoginService onLoginService = nullptr);
  std::string getLeaderBoardId(LEADER_BOARD_TYPE type) const;

  std::int32_t flagAuthent = kNoAction;
  std::string leaderboadIdSubmit;
  std::int32_t pointtoSubmit = 0;
  std::int32_t stateAuthent = kNotAttempted;
  // A score recorded before sign-in waits for it, whatever is asked after it.
  bool hasPointtoSubmit = false;

 protected:
  void OnCreate() override;

 private:
  void OnAuthenticated(bool success, const OnLoginService& onLoginService);
  // `then`, when given, runs on the main thread once the service has answered.
  void _submitScore(const std::string& lid, std::int32_t score, std::function<void()> then = nullptr);
  void _showLeaderBoard();

  SdkSettings settings_ = SdkSettings::Load();
};

}  // namespace sdk
