#pragma once
// The drag-and-drop of pieces: a press on a tray slot picks its piece up (or offers a bomb against
// a rewarded video), the piece follows the finger with the cells under its blocks hinted, and on
// release it is put down on those cells or sent back to its slot.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "game/board/data_js.h"

namespace game {

class BlockController;
class BlockSpawner;
class CellObj;
class ChangeController;
class GridData;
class ScoreManager;
namespace UI {
class PrepareButton;
}

class BlockMoveController : public engine::Component {
 public:
  static constexpr float kHeldOffsetY = 0.85f;  // the held piece sits this far above the finger
  static constexpr float kHeldBlockScale = 0.65f;
  static constexpr double kTouchDelay = 0.1;
  static constexpr double kEndOfMoveDelay = 0.2;
  static constexpr double kPieceRootLinger = 0.1;
  static constexpr float kReturnSeconds = 0.15f;  // a piece sent back glides to its slot

  // Raised after each drop; no listener on this screen, on purpose: the tutorial and the clearing
  // are driven by the board and the game controller.
  engine::Signal _disableTutorial;
  engine::Signal _crashBlock;
  engine::Signal _checkEndGame;
  engine::Ref<engine::Node> _blockMoveParent;
  engine::Ref<BlockSpawner> _blockSpawner;
  engine::Ref<ScoreManager> _scoreManager;
  engine::Ref<ChangeController> _changeController;
  engine::Ref<UI::PrepareButton> _preparedBlock;
  engine::Ref<GridData> _gridData;
  engine::Ref<engine::Node> _blockClick;
  float _blockSize = 1;
  std::vector<engine::Ref<CellObj>> _listHintObj;
  bool _isTouch = false;
  bool _clickDown = true;
  bool _isNearby = false;
  bool _checkPos = false;
  static inline bool IsInitGame = true;
  engine::Vec2 _positonClick;

  engine::Routine Deylay();
  void SetTouchBool(bool touch) { _isTouch = touch; }
  // A piece may be picked up: the board is built and no move is between its drop and the
  // end-of-game test that commits it (nor is the game being lost).
  bool InputOpen() const { return _isTouch && !IsInitGame; }
  void GetPointDown(UI::PrepareButton* prepareButton);
  void GetPointUp(UI::PrepareButton* prepareButton);
  void MoveBlock();
  void CheckHintCell();
  // The scan of the board for one block; part of CheckHintCell's pass over the board.
  void ChekCellNoBomb(engine::Vec2 blockPos, int index);
  void ChekCellBomb(engine::Vec2 blockPos, int index);
  void PutBlockClickDown(engine::Node* block, int index);
  void CheckResetHintInTuttorial();
  void ResetAllHint();
  engine::Routine CheckEndGame();

  static bool IsNearby(engine::Vec2 root, engine::Vec2 needCheck, float blockSize);
  static engine::Vec2 ConvertMosePos(engine::Vec2 pos);

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void OfferBomb(BlockController& piece);
  void PickUp(UI::PrepareButton& slot);
  void Scan(engine::Vec2 blockPos, int index, bool bomb);
  void HideHintOf(CellObj& cell, int x, int y, engine::Node* block);
  void DropHintList(engine::Node& piece);
  void Drop(engine::Node& piece, int index);
  void SendBack(engine::Node& piece, engine::Node* slotParent);

  // One hint update's view of the board, read once: the cells, their world positions, and the
  // hint list being rebuilt. Masks with a bit a cell say which cells there are, which are in the
  // list and which had their hint hidden: the scans draw no preview, so hiding such a cell again
  // would only reset the scale of its block.
  template <class T>
  using Board = std::array<std::array<T, kBoardSize>, kBoardSize>;
  struct ScanPass {
    engine::Node* piece = nullptr;
    GridData* grid = nullptr;
    std::vector<CellObj*> list;
    Board<CellObj*> cells{};
    Board<engine::Vec2> cellAt{};
    std::uint64_t present = 0, listed = 0, hidden = 0;
    bool inRowsAndColumns = false;  // every cell's x is its column's, its y its row's
  };
  void BeginPass();
  std::uint64_t NearCells(engine::Vec2 blockPos) const;
  ScanPass pass_;
};

}  // namespace game
