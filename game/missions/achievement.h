#pragma once
// The missions record: seven parallel arrays, entry i is one mission. Its file is the compact JSON
// object with the members "Id", "Name", "Info", "Gift", "IsComplete", "IsUserBlock", "IsGet" in
// this order.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Mission kinds, the values of Id.
enum MissionKind { kMissionRewardAds = 0, kMissionScore = 1, kMissionStar = 2, kMissionChange = 3 };

struct Achievement {
  std::vector<int> Id;            // kind
  std::vector<std::string> Name;  // title
  std::vector<std::string> Info;  // "description|threshold"
  std::vector<std::string> Gift;  // reward piece template under "Brixel/Block Achievement/"
  std::vector<bool> IsComplete;
  std::vector<bool> IsUserBlock;  // the reward piece is in the spawn pool
  std::vector<bool> IsGet;        // seen since it completed

  std::size_t Count() const { return Id.size(); }
  // Appends entry i of `from`, all seven fields.
  void Append(const Achievement& from, std::size_t i);
};

std::string WriteAchievementText(const Achievement& data);

// False (with the reason in error) when the text is not a missions record: not a JSON object, a
// member missing or not an array of its type, or arrays of different lengths.
bool ParseAchievementText(const std::string& text, Achievement& out, std::string& error);

// The shipped missions record is under 1 KB; a file past this is not read (a record this large
// still starts the game within its start-up time).
constexpr std::size_t kMaxAchievementFileBytes = 16 * 1024;

// What a missions text that is not a usable record still says of a mission, by its name: whether
// its reward piece was in use and whether it had been seen (none where that cannot be read).
struct MissionFlags {
  std::optional<bool> IsUserBlock, IsGet;
};
std::map<std::string, MissionFlags> SalvageMissionFlags(const std::string& text);

// The text before the first '|': what the row and the pop-up show.
std::string MissionDescription(const std::string& info);
// The decimal integer after the first '|' (up to any further '|'); none when there is none.
std::optional<int> MissionThreshold(const std::string& info);

}  // namespace game
