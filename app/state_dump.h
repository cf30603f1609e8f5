#pragma once
// A JSON snapshot of the running game, written at exit (--dump FILE) so a run can be checked
// from outside: the board's codes, the tray, the spawner's record, the stored progress.
#include <string>

namespace engine {
class World;
}

namespace app {

std::string StateDumpText(engine::World& world);
bool WriteStateDump(engine::World& world, const std::string& path);

}  // namespace app
