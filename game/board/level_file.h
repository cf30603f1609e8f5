#pragma once
// The level file: one DataJs as JSON. The writer gives the compact one-line form with the members
// "Level", "BlockPrepare", "ListStarActive" in this order (an absent member as an empty array);
// the reader takes any JSON object, members in any order, unknown members ignored.
#include <string>

#include "game/board/data_js.h"

namespace game {

std::string WriteLevelText(const DataJs& data);

// False (with the reason in error) when the text is not a level a board can be built from:
// not a JSON object, a member that is not an array of 32-bit integers, "Level" without exactly 64
// entries or "BlockPrepare" without exactly 3.
bool ParseLevelText(const std::string& text, DataJs& out, std::string& error);

}  // namespace game
