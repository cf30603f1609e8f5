#pragma once
// The text form of the cross-promotion list, as the preference "mem_list_other_game" keeps it:
// entries separated by ';', each "name,link,avatar". Fields can hold neither separator and cannot
// be empty.
#include <string>
#include <string_view>
#include <vector>

#include "sdk/cloud/other_game_model.h"

namespace sdk {

// Pieces that are not exactly three non-empty fields are skipped.
std::vector<OtherGameModel> ParseOtherGameList(std::string_view data);
// An entry that the text cannot hold (an empty field, a separator inside one) is left out, with a
// log line: written, it would read back as a different list.
std::string OtherGameListText(const std::vector<OtherGameModel>& list);

}  // namespace sdk
