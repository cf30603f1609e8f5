#pragma once
// A mission's name and description in the player's language. The table keys a name by the
// record's own name ("Rising Star": "mission_name_rising_star") and a description by the mission's
// kind ("mission_info_1", with the threshold for "{0}"); the record's own texts stand where the
// table has none.
#include <string>

namespace game {

std::string MissionName(const std::string& name);
std::string MissionInfo(int id, const std::string& info);

}  // namespace game
