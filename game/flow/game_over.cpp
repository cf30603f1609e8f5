#include "game/flow/game_over.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/preferences.h"
#include "game/board/block_move_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/new_game.h"
#include "game/flow/preference_keys.h"
#include "game/flow/score_manager.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/device/game_helper.h"
#include "sdk/device/social_helper.h"

namespace game::UI {

using engine::Preferences;

void ShowPanelAds() {
  sdk::AdsHelper* ads = sdk::AdsHelper::Instance();
  if (!ads) return;
  ads->hideBanner();
  ads->showNative({0, 0.0151f, 0.9f, 0.3577f});
}

void HidePanelAds() {
  sdk::AdsHelper* ads = sdk::AdsHelper::Instance();
  if (!ads) return;
  ads->hideNative();
  ads->showBanner();
}

void GameOver::OnEnable() {
  BlockMoveController::IsInitGame = true;
  ShowPanelAds();
}

// A panel torn down with its scene (a restart) leaves the ads to the next scene.
void GameOver::OnDisable() {
  if (node()->IsAlive()) HidePanelAds();
}

void GameOver::ShowScore() {
  // The last move's line points may still be on their way to the stored score.
  ScoreManager* scores = _scoreManager.Get();
  // The best and the cleared score land together.
  const Preferences::Batch batch;
  const int score = scores ? scores->SettledScore() : Preferences::GetInt(prefs::kScore);
  if (scores)
    scores->RaiseBest(score);
  else if (score > Preferences::GetInt(prefs::kHightScore))
    Preferences::SetInt(prefs::kHightScore, score);
  // Every game that ends sends the best, a best made in this game included.
  if (sdk::SocialHelper* social = sdk::SocialHelper::Instance())
    social->submitScore(sdk::TYPE_LEVEL, Preferences::GetInt(prefs::kHightScore));
  if (scores) {
    scores->SetScoreText(score, _scoreParent.Get());
    scores->SetScoreText(Preferences::GetInt(prefs::kHightScore), _hightscoreParent.Get());
    scores->FinishGame();
  }
  Preferences::SetInt(prefs::kScore, 0);
}

void GameOver::Restart() {
  // The game was found lost with this record saved; it is saved again with the new game.
  StartNewGame(GameController::NewGameRecord(_scoreManager.Get()));
  if (sdk::AdsHelper* ads = sdk::AdsHelper::Instance()) {
    ads->hideNative();
    ads->loadFull4ThisTurn(10000, false);
  }
  world().LoadScene("Gameplay");
}

void GameOver::Rating() {
  engine::Log::Info("rate");
  if (sdk::GameHelper* helper = sdk::GameHelper::Instance()) helper->rate();
}

void GameOver::LeadBoard() {
  if (sdk::SocialHelper* social = sdk::SocialHelper::Instance()) social->showLeaderBoard();
}

// Sharing has no service behind it yet: the button only clicks.
void GameOver::Share() {}

}  // namespace game::UI
