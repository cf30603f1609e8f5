#pragma once
// The change button's bar: every star a tenth of it, a full bar one change ready, overflowing bars
// banked as a counter. Bar and counter persist in the preferences.
#include "engine/core/component.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/text_label.h"

namespace engine {
class Node;
}

namespace game {

class AchievementCtrl;
class MissionLog;

class ChangeBtn : public engine::Component {
 public:
  static constexpr float kStarShare = 0.1f;  // of the bar, per star
  static constexpr float kFillStep = 0.03f;  // per frame

  engine::Ref<engine::Node> Effect;  // shown while the bar is full
  engine::Ref<engine::ScreenImage> Fill;
  engine::Ref<engine::TextLabel> ChangeCountText;
  engine::Ref<engine::Node> _bgChangeCount;
  engine::Ref<AchievementCtrl> _achievementCtrl;
  engine::Ref<MissionLog> _missionLog;

  // Adds value stars to the bar, one step per frame.
  engine::Routine UpdateFill(float value);
  void ResetFill();

 protected:
  void OnStart() override;

 private:
  float FillAmount() const { return Fill ? Fill->fillAmount : 0.f; }
  void SetFillAmount(float fill);
  void ShowEffect(bool show);
  void ShowCount(int count);
};

}  // namespace game
