// Level files come from the data folder, where anything may have happened to them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/board/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::DataJs d;
  std::string error;
  if (game::ParseLevelText(std::string(reinterpret_cast<const char*>(data), size), d, error)) {
    // A level that parses has a full board and tray, and writes back to a level that parses.
    if (d.Level->size() != 64 || d.BlockPrepare->size() != 3) __builtin_trap();
    game::DataJs again;
    if (!game::ParseLevelText(game::WriteLevelText(d), again, error)) __builtin_trap();
    // The saved game's code check accepts only codes a board holds.
    if (game::CellCodesError(d, false).empty())
      for (std::int32_t v : *d.Level)
        if (v < 0 || v > game::kMaxCellCode) __builtin_trap();
  }
  return 0;
}
