#pragma once
// A mission's name and description in the player's language. The table keys them by the
// mission's place in the list ("mission_name_3") and by its kind ("mission_info_1", with the
// threshold for "{0}"); the record's own texts stand where the table has none.
#include <string>

namespace game {

std::string MissionName(int index, const std::string& name);
std::string MissionInfo(int id, const std::string& info);

}  // namespace game
