#include "app/state_dump.h"

#include "engine/core/world.h"
#include "engine/store/files.h"
#include "engine/store/json.h"
#include "engine/store/preferences.h"
#include "game/board/block_spawner.h"
#include "game/flow/game_controller.h"
#include "game/flow/preference_keys.h"
#include "game/flow/prepare_button.h"

namespace app {
namespace {

const char* StateName(game::GameState s) {
  switch (s) {
    case game::GameState::Tut1: return "Tut1";
    case game::GameState::Tut2: return "Tut2";
    case game::GameState::Tut3: return "Tut3";
    case game::GameState::GamePlay: return "GamePlay";
  }
  return "?";
}

// Rows from the top, as the level file lists them.
engine::OrderedJson BoardRows(const game::GameController& controller) {
  // Level must be set here, as it is dereferenced unchecked. The codes are one flat run, eight to
  // a row, so row 2 is codes 16 to 23.
  const auto codes = *controller.Snapshot().Level;
  engine::OrderedJson rows = engine::OrderedJson::array();
  for (int row = 0; row < game::kBoardSize; ++row)
    rows.push_back(std::vector<int>(codes.begin() + row * 8, codes.begin() + row * 8 + 8));
  return rows;
}

engine::OrderedJson Tray(const game::BlockSpawner& spawner) {
  engine::OrderedJson slots = engine::OrderedJson::array();
  for (const auto& ref : spawner._prepareButtons) {
    // An empty slot and a lost button both become null, which keeps later pieces at their own
    // slot's position.
    const game::UI::PrepareButton* slot = ref.Get();
    const engine::Node* piece = slot ? slot->Block.Get() : nullptr;
    if (!piece) {
      slots.push_back(nullptr);
      continue;
    }
    // Instances carry a suffix that the templates lack. With no suffix, find gives npos and substr
    // keeps the whole name.
    std::string name = piece->name.substr(0, piece->name.find("(Clone)"));
    // Stays -1 if no template has this name; if several do, the last one wins.
    int index = -1;
    for (std::size_t i = 0; i < spawner._block.size(); ++i)
      if (spawner._block[i].name == name) index = static_cast<int>(i);
    slots.push_back({{"template", index}, {"name", name}});
  }
  return slots;
}

// One member a line, the board one row a line, so a dump reads like the board.
std::string Readable(const engine::OrderedJson& j) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : j.items()) {
    // Dumping the key as a JSON string adds its quotes and escapes.
    out += (first ? "\n " : ",\n ") + engine::OrderedJson(key).dump() + ": ";
    first = false;
    if (key != "board") {
      out += value.dump();
      continue;
    }
    out += "[";
    // The separator goes before each row but the first, so no comma trails the last one.
    for (std::size_t r = 0; r < value.size(); ++r) out += (r ? ",\n  " : "\n  ") + value[r].dump();
    out += "\n ]";
  }
  return out + "\n}";
}

}  // namespace

std::string StateDumpText(engine::World& world) {
  using engine::Preferences;
  engine::OrderedJson j;
  j["state"] = StateName(game::GameController::CurrentState);
  j[game::prefs::kLevel] = Preferences::GetString(game::prefs::kLevel);
  j[game::prefs::kScore] = Preferences::GetInt(game::prefs::kScore, 0);
  j[game::prefs::kHightScore] = Preferences::GetInt(game::prefs::kHightScore, 0);
  if (auto* controller = world.FindObject<game::GameController>(true); controller && controller->_gridData)
    j["board"] = BoardRows(*controller);
  if (auto* spawner = world.FindObject<game::BlockSpawner>(true)) {
    j["tray"] = Tray(*spawner);
    j["LisBlock"] = spawner->LisBlock;
    j["ListStarActive"] = spawner->ListStarActive;
    j["BlockCount"] = spawner->BlockCount;
  }
  return Readable(j);
}

bool WriteStateDump(engine::World& world, const std::string& path) {
  // The result is that of the file write; the text itself ends without a newline, so one is added.
  return engine::Files::WriteAllText(path, StateDumpText(world) + "\n");
}

}  // namespace app
