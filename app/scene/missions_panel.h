#pragma once
// The missions on the game screen: the reward piece templates, the controller (active from the
// first frame, so missions progress from the first move), the list panel opened from a button in
// the top bar, and the completion pop-up.
#include <vector>

#include "engine/core/component.h"
#include "engine/gfx/text_label.h"
#include "engine/input/scroll_view.h"

namespace engine {
class Camera;
class Node;
class World;
}  // namespace engine

namespace game {
class AchievementCtrl;
class GridData;
class GridLayout;
class MissionLog;
}  // namespace game

namespace app {

class DialogMotion;

// The list's dialog, coming and going like every modal panel: one page of rows at a time, page
// dots and arrows, a close button. Opening it refreshes the rows from the current progress.
class MissionsPanel : public engine::Component {
 public:
  engine::Ref<game::AchievementCtrl> achievementCtrl;
  engine::Ref<engine::ScrollView> scroll;
  engine::Ref<game::GridLayout> grid;
  engine::Ref<DialogMotion> motion;
  engine::Ref<engine::TextLabel> summary;
  std::vector<engine::Ref<engine::Node>> dots;

  void Open();
  void Close();
  void TurnPage(int by);
  void ShowPage();
};

// Keeps the missions canvas (units of a 540 x 960 screen) fitted to the camera, and the list's
// content at world scale for its scroll view.
class MissionsCanvasFit : public engine::Component {
 public:
  static constexpr float kDesignWidth = 540, kDesignHeight = 960;
  engine::Ref<engine::Node> viewport;
  engine::Ref<engine::ScrollView> scroll;
  engine::Ref<game::GridLayout> grid;

  void Fit();

 protected:
  void OnCreate() override { Fit(); }
  void OnFrame() override { Fit(); }

 private:
  engine::Ref<engine::Camera> camera_;
  float scale_ = 0;
};

// Shows a dot on the missions button while a completed mission is still new.
class MissionsBadge : public engine::Component {
 public:
  engine::Ref<game::AchievementCtrl> achievementCtrl;
  engine::Ref<engine::Node> dot;

 protected:
  void OnFrame() override;
};

struct Missions {
  game::AchievementCtrl* achievementCtrl = nullptr;
  game::MissionLog* missionLog = nullptr;
  MissionsPanel* panel = nullptr;
};

// The reward pieces' blocks take their sprites from `grid`.
Missions MakeMissions(engine::World& w, engine::Node* root, engine::Node* topBar, game::GridData* grid);

}  // namespace app
