#include "sdk/device/social_helper.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "packages/games_service/games_service.h"
#include "sdk/device/main_thread_dispatcher.h"
#include "sdk/device/service_boundary.h"

namespace sdk {
namespace {

using games_service::GamesService;

void Say(const std::string& line) { engine::Log::Info(line); }
std::string TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void SocialHelper::OnCreate() {
  leaderboadIdSubmit = getLeaderBoardId(TYPE_LEVEL);
  // A duplicate instance stops here and does not initialise the service again.
  if (!ClaimInstance(this)) return;
  CatchAndLog([] {
    GamesService::Initialize();
    GamesService::Activate();
  });
}

void SocialHelper::submitScore(LEADER_BOARD_TYPE type, std::int32_t score) {
  CatchAndLog([&] {
    const std::string lid = getLeaderBoardId(type);
    Say("mysdk: social submitScore1");
    if (stateAuthent == kNotAttempted || stateAuthent == kSigningIn) {
      Say("mysdk: social submitScore2");
      flagAuthent = kSubmitScore;
      if (stateAuthent == kNotAttempted) {
        Say("mysdk: social submitScore3");
        if (engine::Preferences::GetInt(kLoginOkKey, 0) == 1) {
          Say("mysdk: social submitScore4");
          authentSocial();
        }
      }
      leaderboadIdSubmit = lid;
      pointtoSubmit = score;
      hasPointtoSubmit = true;
      return;
    }
    if (!GamesService::IsAuthenticated()) return;
    Say("mysdk: social submitScore4");
    _submitScore(lid, score);
  });
}

// An explicit request to see the leaderboard always starts a sign-in when none was tried.
void SocialHelper::showLeaderBoard() {
  CatchAndLog([&] {
    Say("mysdk: social showLeaderBoard1");
    if (stateAuthent == kNotAttempted || stateAuthent == kSigningIn) {
      Say("mysdk: social showLeaderBoard2");
      flagAuthent = kShowLeaderBoard;
      if (stateAuthent == kNotAttempted) {
        Say("mysdk: social showLeaderBoard3");
        authentSocial();
      }
      return;
    }
    if (!GamesService::IsAuthenticated()) return;
    Say("mysdk: social showLeaderBoard4");
    _showLeaderBoard();
  });
}

void SocialHelper::authentSocial(OnLoginService onLoginService) {
  CatchAndLog([&] {
    stateAuthent = kSigningIn;
    Say("mysdk: authentSocial 1");
    // The handle is resolved inside the queued item, so an answer arriving after this component is
    // destroyed finds null and is ignored.
    GamesService::Authenticate([self = engine::Ref<SocialHelper>(this), onLoginService](bool success) {
      CatchAndLog([&] {
        MainThreadDispatcher::Instance().Enqueue([self, onLoginService, success] {
          if (SocialHelper* helper = self.Get()) helper->OnAuthenticated(success, onLoginService);
        });
      });
    });
  });
}

void SocialHelper::OnAuthenticated(bool success, const OnLoginService& onLoginService) {
  CatchAndLog([&] {
    Say("mysdk: authentSocial = " + TrueFalse(success));
    if (success) {
      engine::Preferences::SetInt(kLoginOkKey, 1);
      stateAuthent = kSignedIn;
      const std::int32_t pending = std::exchange(flagAuthent, kNoAction);
      const bool show = pending == kShowLeaderBoard;
      // The recorded score goes first; a leaderboard asked for after it opens once the service
      // has taken it, so that it shows it.
      std::function<void()> then;
      if (show) then = [this] { _showLeaderBoard(); };
      if (std::exchange(hasPointtoSubmit, false))
        _submitScore(leaderboadIdSubmit, pointtoSubmit, std::move(then));
      else if (show)
        _showLeaderBoard();
      return;
    }
    // The caller's handler failing must not leave the sign-in in progress for good.
    if (onLoginService) CatchAndLog([&] { onLoginService(0, "", "", ""); });
    stateAuthent = kFailed;
    flagAuthent = kNoAction;
    hasPointtoSubmit = false;
  });
}

std::string SocialHelper::getLeaderBoardId(LEADER_BOARD_TYPE type) const {
  return type == TYPE_LEVEL ? settings_.leaderboardHighScoreId : std::string();
}

void SocialHelper::_submitScore(const std::string& lid, std::int32_t score, std::function<void()> then) {
  Say("mysdk: social _submitScore");
  GamesService::ReportScore(static_cast<std::int64_t>(score), lid,
                            [self = engine::Ref<SocialHelper>(this), then = std::move(then)](bool success) {
                              Say("mysdk: social _submitScore " + TrueFalse(success));
                              if (!then) return;
                              CatchAndLog([&] {
                                MainThreadDispatcher::Instance().Enqueue([self, then] {
                                  if (self) then();
                                });
                              });
                            });
}

void SocialHelper::_showLeaderBoard() {
  Say("mysdk: social _showLeaderBoard");
  GamesService::ShowLeaderboardUI();
}

}  // namespace sdk
