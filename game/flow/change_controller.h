#pragma once
// The piece change. A change (a full bar first, then the banked counter) or a rewarded video puts
// the game in change mode: arrows point at the tray pieces, and the next tap on a slot opens the
// chooser, which lists every piece of the spawner's list on snapping pages; choosing one makes the
// spawner swap it in. This component sits on the chooser and rebuilds it each time it is shown.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/scene/template.h"
#include "sdk/ads/ads_base.h"

namespace engine {
class Animation;
class Node;
class ScrollView;
}  // namespace engine

namespace game {

class AchievementCtrl;
class BlockSpawner;
class ChangeBtn;
class GameController;
class MissionLog;
namespace UI {
class PrepareButton;
}

class ChangeController : public engine::Component {
 public:
  // The spawner's first entries are the regular pieces; the rest are reward pieces.
  static constexpr int kRegularPieces = 18;
  static constexpr const char* kRegularFolder = "Brixel/Block GamePlay/";
  static constexpr const char* kRewardFolder = "Brixel/Block Achievement/";
  static constexpr int kPreviewSortingOrder = 120;

  bool IsChange = false;
  engine::Ref<ChangeBtn> _changeBtn;
  engine::Ref<engine::Node> _connecBlock;  // "no video" message
  engine::Ref<engine::Node> _rewardObjs;   // the offer of a change for a video
  engine::Ref<engine::Node> _bgChangeCount;
  engine::Ref<engine::Animation> ChangebtnAnim;  // has the clip "Disable"
  std::array<engine::Ref<UI::PrepareButton>, 3> _prepareButtons;
  std::array<engine::Ref<engine::Node>, 3> _arrow;
  engine::Ref<engine::Node> _hint;  // says what the arrows ask for; shown with them
  engine::Ref<BlockSpawner> _blockSpawner;
  engine::Ref<GameController> _gameController;  // a lost game keeps its tray
  engine::Ref<AchievementCtrl> _achievementCtrl;
  engine::Ref<MissionLog> _missionLog;

  // The chooser: pages of buttons in a page-snapping scroll view.
  engine::Ref<engine::ScrollView> _scrollView;
  engine::Ref<engine::Node> _viewPort;
  engine::Ref<engine::Node> _conten;
  engine::Template _content, _tab, _btn;
  int _countItemInTab = 6;
  int _columnsInTab = 3;
  engine::Vec2 _btnSpacing{1.5f, 1.5f};
  float _previewScale = 0.25f;  // a piece's block is one unit

  void Change();
  void GetGift();
  void ShowRewardChangeBlock();
  void DisableArrow();
  // Points an arrow at every slot that holds a piece, and shows the hint while any does.
  void ShowArrow();
  // The game is lost: change mode ends without a swap, and the chooser and the offer close.
  void EndChangeMode();

 protected:
  void OnEnable() override;

 private:
  bool GameLost() const;
  int BankedChanges() const;
  float BarFill() const;
  void SpendChange(bool barFull);
  void OnGiftResult(sdk::AD_State state);
  void BuildChooser();
  void AddPieceButton(engine::Node& page, int index, int slotInPage, const engine::Template& piece);
  engine::Template SwapTemplate(int index, const engine::Node& preview, const engine::Template& listed) const;

  std::vector<std::string> _chooserPieces;  // the pool's pieces, by name, the pages were built for
};

}  // namespace game
