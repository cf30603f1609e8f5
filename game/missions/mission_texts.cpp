#include "game/missions/mission_texts.h"

#include "game/missions/achievement.h"
#include "sdk/localisation/mutil_language.h"

namespace game {

using sdk::MutilLanguage;

std::string MissionName(int index, const std::string& name) {
  return MutilLanguage::getStringWithKey("mission_name_" + std::to_string(index), name);
}

std::string MissionInfo(int id, const std::string& info) {
  const std::string own = MissionDescription(info);
  const std::optional<int> threshold = MissionThreshold(info);
  if (!threshold) return own;
  const std::string text = MutilLanguage::getStringWithKey("mission_info_" + std::to_string(id), MutilLanguage::kNoText);
  return text == MutilLanguage::kNoText ? own : MutilLanguage::fillPlaceholders(text, {std::to_string(*threshold)});
}

}  // namespace game
