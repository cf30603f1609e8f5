#include "game/missions/rewarded_video_count.h"

#include <utility>

#include "engine/store/preferences.h"
#include "game/missions/achievement_ctrl.h"
#include "game/missions/mission_log.h"

namespace game {

sdk::AdCallBack CountingRewardedVideo(const engine::World& world, sdk::AdCallBack onResult) {
  // The reward may arrive after the scene has gone: the count is kept, the check waits for a scene.
  const engine::Ref<AchievementCtrl> missions(world.FindObject<AchievementCtrl>(true));
  const engine::Ref<MissionLog> popUp(world.FindObject<MissionLog>(true));
  return [missions, popUp, onResult = std::move(onResult)](sdk::AD_State state) {
    if (state == sdk::AD_REWARD_OK) {
      const int watched = AchievementCtrl::Progress(kMissionRewardAds) + 1;
      engine::Preferences::SetInt(AchievementCtrl::ProgressKey(kMissionRewardAds), watched);
      if (AchievementCtrl* ctrl = missions.Get()) ctrl->CheckMission(ctrl->MissionRewardAds, watched, popUp.Get());
    }
    if (onResult) onResult(state);
  };
}

}  // namespace game
