#pragma once
// The missions of one game scene: loads the record (first copied from the resource text), sorts
// it, builds the list of rows, keeps the per-kind index lists and runs the completion check that
// scoring, the star hand-over and change mode call.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/scene/template.h"
#include "game/flow/preference_keys.h"
#include "game/missions/achievement.h"

namespace game {

class BlockSpawner;
class MissionLog;

class AchievementCtrl : public engine::Component {
 public:
  static constexpr const char* kFileName = "Achievement";
  static constexpr const char* kGiftFolder = "Brixel/Block Achievement/";

  std::optional<Achievement> AchievementData;  // none when no record could be had
  engine::Template Mission;                    // a row of the list
  std::vector<int> MissionRewardAds, MissionScore, MissionStar, MissionChange;
  engine::Ref<engine::Node> _conten;        // the rows' parent, with a GridLayout
  engine::Ref<BlockSpawner> _blockSpawner;  // each row puts its reward piece in this pool

  // The record of "<acvName>.json" in the data folder, copied there first from the resource text
  // "Brixel/<acvName>". A file that cannot be read is moved aside and seeded again.
  static std::optional<Achievement> LoadAchivementData(const std::string& acvName);
  static void SaveAchivement(const std::string& levelName, const Achievement& dataJs);

  // Sorts, saves and builds the list.
  void GetAchievement();
  Achievement GetListAchievement() const;
  void SetMission(int i);

  // The completion check: every entry of `list` (indexes of one kind) whose threshold `progress`
  // has reached, and that has not completed yet, completes, is saved and is shown in the pop-up.
  void CheckMission(const std::vector<int>& list, int progress, MissionLog* missionLog);

  // The progress counter of a kind ("Mission_<kind>").
  static int Progress(int kind);
  static std::string ProgressKey(int kind) { return prefs::MissionKey(kind); }
  // Another entry whose reward is the same piece keeps that piece in the spawn pool.
  bool GiftHeldByOther(int index) const;
  void Save() const;

 protected:
  void OnCreate() override;

 private:
  // LoadAchivementData; `setAside` (when given) gets the name of a damaged file moved aside.
  static std::optional<Achievement> LoadRecord(const std::string& acvName, std::string* setAside);
  void RecoverCounters() const;
  void EarnAgain(const std::string& setAside);
  void LogBadThresholds() const;
  void FillRows();
};

}  // namespace game
