#include "game/flow/new_game.h"

#include "engine/store/preferences.h"
#include "game/board/grid_manager.h"
#include "game/flow/preference_keys.h"

namespace game {

void StartNewGame(const DataJs& record) {
  using engine::Preferences;
  GridManager::SaveLevel(prefs::kSavedGame, record);
  const Preferences::Batch batch;
  Preferences::SetInt(prefs::kNumberOfBlockChanges, 0);
  Preferences::SetFloat(prefs::kFillChangBlock, 0.f);
  Preferences::SetInt(prefs::kScore, 0);
}

}  // namespace game
