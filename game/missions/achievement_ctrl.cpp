#include "game/missions/achievement_ctrl.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "engine/store/read_limit.h"
#include "engine/store/resources.h"
#include "game/missions/grid_layout.h"
#include "game/missions/mission.h"
#include "game/missions/mission_log.h"
#include "game/missions/mission_texts.h"

namespace game {
namespace {

std::string FilePath(const std::string& name) { return engine::DataFolder::Join(name + ".json"); }

std::optional<Achievement> ReadRecord(const std::string& path, std::string& error) {
  std::string text;
  Achievement data;
  switch (engine::ReadTextUpTo(path, kMaxAchievementFileBytes, text)) {
    case engine::LimitedRead::Failed: error = "it cannot be read"; return std::nullopt;
    case engine::LimitedRead::TooLarge: error = "over its size limit"; return std::nullopt;
    case engine::LimitedRead::Read: break;
  }
  if (!ParseAchievementText(text, data, error)) return std::nullopt;
  return data;
}

// What the copy set aside still says of each mission; nothing when it was set aside for its size.
std::map<std::string, MissionFlags> FlagsOfCopy(const std::string& path) {
  std::error_code ec;
  if (path.empty() || std::filesystem::file_size(path, ec) > kMaxAchievementFileBytes || ec) return {};
  std::string text;
  if (!engine::Files::ReadAllText(path, text)) return {};
  return SalvageMissionFlags(text);
}

}  // namespace

// At creation, before any start step: the board builder restores and draws the first tray in its
// start step, and the reward pieces in use must be in the spawn pool by then.
void AchievementCtrl::OnCreate() {
  std::string setAside;
  AchievementData = LoadRecord(kFileName, &setAside);
  if (AchievementData) {
    RecoverCounters();
    if (!setAside.empty()) EarnAgain(setAside);
  }
  GetAchievement();
}

// A counter the store has lost (it had to start empty) is at least the threshold of every mission
// of its kind that the record holds complete.
void AchievementCtrl::RecoverCounters() const {
  const Achievement& a = *AchievementData;
  std::map<int, int> derived;
  for (std::size_t i = 0; i < a.Count(); ++i) {
    const std::optional<int> threshold = MissionThreshold(a.Info[i]);
    if (a.IsComplete[i] && threshold && !engine::Preferences::HasKey(ProgressKey(a.Id[i])))
      derived[a.Id[i]] = std::max(derived[a.Id[i]], *threshold);
  }
  for (const auto& [kind, value] : derived) {
    engine::Log::Warning("missions: \"" + ProgressKey(kind) + "\" was lost; recovered as " + std::to_string(value) +
                         " from the completed missions");
    engine::Preferences::SetInt(ProgressKey(kind), value);
  }
}

// The record was seeded again: what the stored counters had earned is earned again, at once and
// without the pop-up, with its reward piece in use and its seen mark as the copy set aside says.
void AchievementCtrl::EarnAgain(const std::string& setAside) {
  Achievement& a = *AchievementData;
  const std::map<std::string, MissionFlags> flags = FlagsOfCopy(setAside);
  int earned = 0;
  for (std::size_t i = 0; i < a.Count(); ++i) {
    if (a.IsComplete[i]) continue;
    CheckMission({static_cast<int>(i)}, Progress(a.Id[i]), nullptr);
    if (!a.IsComplete[i]) continue;
    ++earned;
    const auto it = flags.find(a.Name[i]);
    if (it == flags.end()) continue;
    if (it->second.IsUserBlock) a.IsUserBlock[i] = *it->second.IsUserBlock;
    if (it->second.IsGet) a.IsGet[i] = *it->second.IsGet;
  }
  if (earned > 0) engine::Log::Warning("missions: " + std::to_string(earned) + " completed again from the stored counters");
}

std::optional<Achievement> AchievementCtrl::LoadAchivementData(const std::string& acvName) {
  return LoadRecord(acvName, nullptr);
}

std::optional<Achievement> AchievementCtrl::LoadRecord(const std::string& acvName, std::string* setAside) {
  const std::string path = FilePath(acvName);
  const std::string seed = engine::Resources::LoadText("Brixel/" + acvName);
  if (!engine::Files::Exists(path) && !seed.empty()) engine::Files::Save(path, seed);  // read back from the writer at once
  if (!engine::Files::Exists(path)) {
    engine::Log::Info("Load Faild");
    return std::nullopt;
  }
  std::string error;
  std::optional<Achievement> data = ReadRecord(path, error);
  if (!data) {
    engine::Log::Error(acvName + ".json is unusable (" + error + "); moved aside as .corrupt and seeded again");
    engine::Files::MoveAside(path, setAside);
    if (!seed.empty() && engine::Files::WriteAllText(path, seed)) data = ReadRecord(path, error);
    if (!data) {
      engine::Log::Error("the missions resource is unusable (" + (seed.empty() ? "empty" : error) + ")");
      engine::Log::Info("Load Faild");
      return std::nullopt;
    }
  }
  engine::Log::Info("Load Sussess");
  return data;
}

void AchievementCtrl::SaveAchivement(const std::string& levelName, const Achievement& dataJs) {
  engine::Files::Save(FilePath(levelName), WriteAchievementText(dataJs));
}

// Without a loaded record nothing is written, so a failed load does not replace the file with an
// empty record.
void AchievementCtrl::Save() const {
  if (AchievementData) SaveAchivement(kFileName, *AchievementData);
}

Achievement AchievementCtrl::GetListAchievement() const {
  // The record must be present here; GetAchievement tests that before calling.
  const Achievement& a = *AchievementData;
  const std::size_t n = a.Count();
  Achievement sorted;
  const auto pass = [&](auto belongs) {
    for (std::size_t i = 0; i < n; ++i)
      if (belongs(a.IsComplete[i], a.IsUserBlock[i], a.IsGet[i])) sorted.Append(a, i);
  };
  // Each pass appends one group in its existing order: completed but unseen, completed and seen
  // with the piece in the pool, seen but incomplete, then completed and seen with the piece
  // outside the pool. The conditions exclude one another, so no entry is appended twice.
  pass([](bool complete, bool, bool seen) { return complete && !seen; });
  pass([](bool complete, bool inPool, bool seen) { return complete && inPool && seen; });
  pass([](bool complete, bool, bool seen) { return !complete && seen; });
  pass([](bool complete, bool inPool, bool seen) { return complete && !inPool && seen; });
  return sorted;
}

void AchievementCtrl::GetAchievement() {
  if (!AchievementData) return;
  AchievementData = GetListAchievement();
  // The old indices refer to positions before the sort and would point at other missions if kept.
  MissionRewardAds.clear();
  MissionScore.clear();
  MissionStar.clear();
  MissionChange.clear();
  Save();
  LogBadThresholds();
  for (std::size_t i = 0; i < AchievementData->Count(); ++i) SetMission(static_cast<int>(i));
  FillRows();
}

void AchievementCtrl::SetMission(int i) {
  switch (AchievementData->Id[i]) {
    case kMissionRewardAds: MissionRewardAds.push_back(i); break;
    case kMissionScore: MissionScore.push_back(i); break;
    case kMissionStar: MissionStar.push_back(i); break;
    case kMissionChange: MissionChange.push_back(i); break;
    // An entry of an unknown kind keeps its place in the record and its row, but joins no list.
    default: break;
  }
}

void AchievementCtrl::FillRows() {
  engine::Node* content = _conten.Get();
  if (!content) return;
  const Achievement& a = *AchievementData;
  const std::size_t n = a.Count();
  for (std::size_t i = 0; i < n; ++i) {
    engine::Node* rowNode = i < content->ChildCount() ? content->Child(i) : world().Instantiate(Mission, content);
    rowNode->SetActive(true);
    auto* row = rowNode->GetComponent<game::Mission>();
    if (!row) continue;
    row->_achievementCtrl = this;
    row->_blockSpawner = _blockSpawner;
    engine::Node* gift = nullptr;
    if (const engine::Template* t = world().templates.Find(kGiftFolder + a.Gift[i]))
      gift = world().Instantiate(*t, rowNode);
    else
      engine::Log::Error("mission reward piece \"" + a.Gift[i] + "\" is unknown; the row shows none");
    row->CreateMission(static_cast<int>(i), a.Id[i], a.Name[i], a.Info[i], gift, a.IsComplete[i], a.IsUserBlock[i], a.IsGet[i]);
  }
  for (std::size_t i = n; i < content->ChildCount(); ++i) content->Child(i)->SetActive(false);
  if (auto* grid = content->GetComponent<GridLayout>()) grid->Arrange(n);
}

void AchievementCtrl::LogBadThresholds() const {
  const Achievement& a = *AchievementData;
  for (std::size_t i = 0; i < a.Count(); ++i)
    if (!MissionThreshold(a.Info[i]))
      engine::Log::Error("mission \"" + a.Name[i] + "\" has no decimal threshold in \"" + a.Info[i] + "\"; it never completes");
}

void AchievementCtrl::CheckMission(const std::vector<int>& list, int progress, MissionLog* missionLog) {
  if (!AchievementData) return;
  Achievement& a = *AchievementData;
  for (int i : list) {
    if (i < 0 || static_cast<std::size_t>(i) >= a.Count()) continue;
    const std::optional<int> threshold = MissionThreshold(a.Info[i]);
    if (!threshold || progress < *threshold || a.IsComplete[i]) continue;
    a.IsComplete[i] = true;
    a.IsGet[i] = a.Id[i] == kMissionStar;  // a star mission completes already seen
    Save();
    engine::Log::Info("mission completed: " + a.Name[i]);
    if (!missionLog) continue;
    const engine::Template* gift = world().templates.Find(kGiftFolder + a.Gift[i]);
    missionLog->EnableMission(MissionName(a.Name[i]), MissionInfo(a.Id[i], a.Info[i]), gift ? *gift : engine::Template{});
  }
}

int AchievementCtrl::Progress(int kind) { return engine::Preferences::GetInt(ProgressKey(kind), 0); }

// Tells whether another mission with the same reward piece has it in the pool and has earned it,
// judged by stored progress rather than IsComplete. If entries 1 and 4 share a piece and 4 is in
// the pool with threshold 10, index 1 gives true at progress 12 and false at 9. The index must lie
// within the record.
bool AchievementCtrl::GiftHeldByOther(int index) const {
  if (!AchievementData) return false;
  const Achievement& a = *AchievementData;
  for (std::size_t j = 0; j < a.Count(); ++j) {
    if (static_cast<int>(j) == index || a.Gift[j] != a.Gift[index] || !a.IsUserBlock[j]) continue;
    const std::optional<int> threshold = MissionThreshold(a.Info[j]);
    if (threshold && Progress(a.Id[j]) >= *threshold) return true;
  }
  return false;
}

}  // namespace game
