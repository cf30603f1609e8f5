#include "game/flow/saved_game_recovery.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "game/flow/preference_keys.h"
#include "game/missions/achievement.h"

namespace game {
namespace {

using engine::Preferences;

constexpr int kTutorialOver = 4;

void SetScore(const std::string& key, int value) {
  engine::Log::Info(key + " " + std::to_string(Preferences::GetInt(key)) + " -> " + std::to_string(value) +
                    ", as the saved game holds it");
  Preferences::SetInt(key, value);
}

}  // namespace

bool IsRealGame(const DataJs& saved) {
  const auto any = [](const std::optional<std::vector<std::int32_t>>& codes, auto test) {
    return codes && std::any_of(codes->begin(), codes->end(), test);
  };
  return saved.Score || saved.HightScore || any(saved.Level, [](std::int32_t v) { return v != 0; }) ||
         any(saved.BlockPrepare, [](std::int32_t v) { return v >= 0; });
}

void RecoverFromSavedGame(const DataJs& saved) {
  Preferences::SetInt(prefs::kTutCount, kTutorialOver);
  Preferences::SetInt(prefs::kSounce, 1);
  Preferences::SetInt(prefs::kMusic, 1);
  Preferences::SetString(prefs::kLevel, prefs::kSavedGame);
  const int score = saved.Score.value_or(0), best = std::max(score, saved.HightScore.value_or(0));
  if (best > Preferences::GetInt(prefs::MissionKey(kMissionScore))) Preferences::SetInt(prefs::MissionKey(kMissionScore), best);
  Preferences::SetInt(prefs::kStartRunGame, 1);
  engine::Log::Warning("preferences started empty; recovered from the saved game: the game in progress, score " +
                       std::to_string(score) + ", best score " + std::to_string(best) + ", tutorial done");
}

void RestoreSavedScores(const DataJs& saved) {
  if (saved.Score && Preferences::GetInt(prefs::kScore) != *saved.Score) SetScore(prefs::kScore, *saved.Score);
  if (saved.HightScore && Preferences::GetInt(prefs::kHightScore) < *saved.HightScore)
    SetScore(prefs::kHightScore, *saved.HightScore);
  // The best-score mission's counter is the best score, set with it: it follows the best restored.
  if (const int best = Preferences::GetInt(prefs::kHightScore); Preferences::GetInt(prefs::MissionKey(kMissionScore)) != best)
    SetScore(prefs::MissionKey(kMissionScore), best);
}

}  // namespace game
