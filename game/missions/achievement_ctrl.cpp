#include "game/missions/achievement_ctrl.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "engine/store/resources.h"
#include "game/missions/grid_layout.h"
#include "game/missions/mission.h"
#include "game/missions/mission_log.h"

namespace game {
namespace {

std::string FilePath(const std::string& name) { return engine::DataFolder::Join(name + ".json"); }

std::optional<Achievement> ReadRecord(const std::string& path, std::string& error) {
  std::string text;
  Achievement data;
  if (!engine::Files::ReadAllText(path, text)) {
    error = "it cannot be read";
    return std::nullopt;
  }
  if (!ParseAchievementText(text, data, error)) return std::nullopt;
  return data;
}

}  // namespace

// At creation, before any start step: the board builder restores and draws the first tray in its
// start step, and the reward pieces in use must be in the spawn pool by then.
void AchievementCtrl::OnCreate() {
  AchievementData = LoadAchivementData(kFileName);
  GetAchievement();
}

std::optional<Achievement> AchievementCtrl::LoadAchivementData(const std::string& acvName) {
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
    engine::Files::MoveAside(path);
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

void AchievementCtrl::Save() const {
  if (AchievementData) SaveAchivement(kFileName, *AchievementData);
}

Achievement AchievementCtrl::GetListAchievement() const {
  const Achievement& a = *AchievementData;
  const std::size_t n = a.Count();
  Achievement sorted;
  const auto pass = [&](auto belongs) {
    for (std::size_t i = 0; i < n; ++i)
      if (belongs(a.IsComplete[i], a.IsUserBlock[i], a.IsGet[i])) sorted.Append(a, i);
  };
  pass([](bool complete, bool, bool seen) { return complete && !seen; });
  pass([](bool complete, bool inPool, bool seen) { return complete && inPool && seen; });
  pass([](bool complete, bool, bool seen) { return !complete && seen; });
  pass([](bool complete, bool inPool, bool seen) { return complete && !inPool && seen; });
  return sorted;
}

void AchievementCtrl::GetAchievement() {
  if (!AchievementData) return;
  AchievementData = GetListAchievement();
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
    engine::Node* gift = nullptr;
    if (const engine::Template* t = world().templates.Find(kGiftFolder + a.Gift[i]))
      gift = world().Instantiate(*t, rowNode);
    else
      engine::Log::Error("mission reward piece \"" + a.Gift[i] + "\" is unknown; the row shows none");
    row->CreateMission(static_cast<int>(i), a.Id[i], a.Name[i], a.Info[i], gift, a.IsComplete[i], a.IsUserBlock[i],
                       a.IsGet[i]);
  }
  for (std::size_t i = n; i < content->ChildCount(); ++i) content->Child(i)->SetActive(false);
  if (auto* grid = content->GetComponent<GridLayout>()) grid->Arrange(n);
}

void AchievementCtrl::LogBadThresholds() const {
  const Achievement& a = *AchievementData;
  for (std::size_t i = 0; i < a.Count(); ++i)
    if (!MissionThreshold(a.Info[i]))
      engine::Log::Error("mission \"" + a.Name[i] + "\" has no decimal threshold in \"" + a.Info[i] +
                         "\"; it never completes");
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
    missionLog->EnableMission(a.Name[i], MissionDescription(a.Info[i]), gift ? *gift : engine::Template{});
  }
}

int AchievementCtrl::Progress(int kind) { return engine::Preferences::GetInt(ProgressKey(kind), 0); }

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
