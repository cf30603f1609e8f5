#pragma once
// Fills the tray: in the tutorial one fixed piece in the middle slot; in the real game the saved
// tray, or three new pieces drawn from a pool that grows with the score. Keeps the tray record
// the level file stores, and carries out the tray operations others need.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/scene/template.h"

namespace game {

class ChangeController;
namespace UI {
class PrepareButton;
}

class BlockSpawner : public engine::Component {
 public:
  engine::Signal _checkEndgame;
  engine::Ref<engine::Node> _changeBtn;
  engine::Ref<ChangeController> _changeController;
  std::vector<engine::Template> _block;
  std::array<engine::Ref<UI::PrepareButton>, 3> _prepareButtons;
  engine::Ref<UI::PrepareButton> _prepareChangeButton;
  static constexpr std::int32_t _countListBlock = 12;
  std::int32_t BlockCount = 0;
  std::array<std::int32_t, 3> LisBlock{-1, -1, -1};
  std::array<std::int32_t, 3> ListStarActive{-1, -1, -1};

  void SpawnerBlock();
  void RemoveBomb();
  void hideImgGift();
  void RemoveBlock();
  void ShowChange(UI::PrepareButton* prepareButton);
  void ChangeBlock(const engine::Template& block);
  engine::Routine DelayCheckEnd();

 private:
  engine::Node* Spawn(const engine::Template& t, UI::PrepareButton& slot);
  void SpawnTutorialPiece(int templateIndex);
  bool RestoreTray();
  void DrawTray();
  void RecordSwap(int slot, const engine::Template& block);
  int TemplateCount() const { return static_cast<int>(_block.size()); }
};

}  // namespace game
