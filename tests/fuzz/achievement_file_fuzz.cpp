// The missions file comes from the data folder, where anything may have happened to it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/missions/achievement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::Achievement a;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // A file set aside is read again for what it still says, whatever is left of it.
  (void)game::SalvageMissionFlags(text);
  if (game::ParseAchievementText(text, a, error)) {
    // A record that parses has seven arrays of one length, each entry's threshold reads or not
    // without failing, and it writes back to the same record.
    const std::size_t n = a.Count();
    if (a.Name.size() != n || a.Info.size() != n || a.Gift.size() != n || a.IsComplete.size() != n || a.IsUserBlock.size() != n ||
        a.IsGet.size() != n)
      __builtin_trap();
    for (const std::string& info : a.Info) (void)game::MissionThreshold(info), (void)game::MissionDescription(info);
    game::Achievement again;
    if (!game::ParseAchievementText(game::WriteAchievementText(a), again, error) || again.Id != a.Id || again.Info != a.Info ||
        again.IsGet != a.IsGet)
      __builtin_trap();
  }
  return 0;
}
