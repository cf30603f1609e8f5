#pragma once
// Every rewarded video watched to its reward counts towards the rewarded-video missions, whatever
// the video was shown for (a bomb, a piece change, a second chance).
#include "engine/core/world.h"
#include "sdk/ads/ads_base.h"

namespace game {

// `onResult` as given, after a reward has been counted into "Mission_0" and the rewarded-video
// missions checked against it.
sdk::AdCallBack CountingRewardedVideo(const engine::World& world, sdk::AdCallBack onResult);

}  // namespace game
