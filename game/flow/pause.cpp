#include "game/flow/pause.h"

#include "engine/core/world.h"
#include "engine/store/preferences.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_over.h"
#include "game/flow/new_game.h"
#include "game/flow/preference_keys.h"
#include "game/flow/score_manager.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/nim_helper.h"

namespace game::UI {

using engine::Preferences;

// The score is drawn as the panel opens, so that it comes in with the card.
void Pause::OnEnable() {
  DrawScore();
  ShowPanelAds();
}

// A panel torn down with its scene (a restart) leaves the ads to the next scene.
void Pause::OnDisable() {
  if (node()->IsAlive()) HidePanelAds();
}

void Pause::DrawScore() {
  if (ScoreManager* scores = _scoreManager.Get()) scores->SetScoreText(Preferences::GetInt(prefs::kScore), _scoreParent.Get());
}

void Pause::Restart() {
  if (sdk::NIMhelper* nim = sdk::NIMhelper::Instance()) nim->logEvent("Restart_in_pause");
  StartNewGame(GameController::NewGameRecord(_scoreManager.Get()));
  if (sdk::AdsHelper* ads = sdk::AdsHelper::Instance()) {
    ads->showFull(1000, false, nullptr);
    ads->hideNative();
  }
  world().LoadScene("Gameplay");
}

}  // namespace game::UI
