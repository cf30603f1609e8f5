#pragma once
// The level file: one DataJs as JSON. The writer gives the compact one-line form with the members
// "Level", "BlockPrepare", "ListStarActive" in this order (an absent member as an empty array),
// then "Score" and "HightScore" when the record has them; the reader takes any JSON object,
// members in any order, unknown members ignored.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/board/data_js.h"

namespace game {

std::string WriteLevelText(const DataJs& data);

// False (with the reason in error) when the text is not a level a board can be built from:
// not a JSON object, a member that is not an array of 32-bit integers, "Level" without exactly 64
// entries or "BlockPrepare" without exactly 3. A score that is not a 32-bit integer of 0 or more
// is logged and read as absent; a best score below the score is logged and read as the score.
bool ParseLevelText(const std::string& text, DataJs& out, std::string& error);

// A level record is under 1 KB; a file past this is not read.
constexpr std::size_t kMaxLevelFileBytes = 64 * 1024;
// The largest cell code a board holds. Block codes run 1..98 and star-block codes from 99 (the
// colour is the last digit); the game writes its star blocks as 100 + colour, and the hundred
// star codes up to here leave room for any a level text uses. Larger ones come only from
// tampering.
constexpr std::int32_t kMaxCellCode = 199;

// Empty when every cell code is one a board can hold: the empty code, the block and star-block
// codes (0..kMaxCellCode), and, with `markers` (the tutorial levels), the negative tutorial
// markers. Else what is wrong.
std::string CellCodesError(const DataJs& data, bool markers);

}  // namespace game
