#include "game/missions/mission_texts.h"

#include <cctype>

#include "game/missions/achievement.h"
#include "sdk/localisation/mutil_language.h"

namespace game {

using sdk::MutilLanguage;

std::string MissionName(const std::string& name) {
  std::string key = "mission_name_";
  for (const unsigned char c : name) key += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
  return MutilLanguage::getStringWithKey(key, name);
}

std::string MissionInfo(int id, const std::string& info) {
  const std::string own = MissionDescription(info);
  const std::optional<int> threshold = MissionThreshold(info);
  if (!threshold) return own;
  const std::string text = MutilLanguage::getStringWithKey("mission_info_" + std::to_string(id), MutilLanguage::kNoText);
  return text == MutilLanguage::kNoText ? own : MutilLanguage::fillPlaceholders(text, {std::to_string(*threshold)});
}

}  // namespace game
