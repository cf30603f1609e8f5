#include "game/board/block_move_controller.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/tween.h"
#include "engine/input/input.h"
#include "game/board/block_controller.h"
#include "game/board/block_obj.h"
#include "game/board/block_spawner.h"
#include "game/board/cell_obj.h"
#include "game/board/grid_data.h"
#include "game/flow/audio_controller.h"
#include "game/flow/change_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/prepare_button.h"
#include "game/flow/score_manager.h"
#include "game/missions/rewarded_video_count.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/nim_helper.h"

namespace game {

using engine::Input;
using engine::Node;
using engine::Vec2;

namespace {

void SetScale(Node* node, float s) {
  if (node) node->localScale = {s, s, s};
}

void ScaleChildren(Node& piece, float s) {
  for (std::size_t i = 0; i < piece.ChildCount(); ++i) SetScale(piece.Child(i), s);
}

// Null when the piece has fewer children than that or the child is no block.
BlockObj* BlockAt(const Node& piece, std::size_t i) {
  return i < piece.ChildCount() ? piece.Child(i)->GetComponent<BlockObj>() : nullptr;
}

Vec2 WorldXY(const Node& node) { return node.WorldPosition().xy(); }

AudioController* Audio() { return AudioController::Instance(); }

// The rewarded video for a bomb offer has ended: with the reward the piece becomes a bomb; without
// it the offer is withdrawn from the whole tray.
void AnswerBombOffer(sdk::AD_State state, const engine::Ref<BlockController>& piece, const engine::Ref<BlockSpawner>& spawner,
                     const engine::Ref<GridData>& grid) {
  if (state == sdk::AD_REWARD_FAIL) {
    if (spawner) spawner->RemoveBomb();
    return;
  }
  if (state != sdk::AD_REWARD_OK || !piece) return;
  const engine::SpritePtr bomb = grid && grid->BlockAtlas ? grid->BlockAtlas->Get("kc_bomb") : nullptr;
  Node& root = *piece->node();
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    BlockObj* b = BlockAt(root, i);
    if (!b) continue;
    if (b->SpriteRender) {
      b->SpriteRender->sprite = bomb;
      b->SpriteRender->color = engine::Color::White();
    }
    b->Sprite = bomb;
    b->Model.IsBomb = true;
    b->Model.IsStar = false;
  }
  if (spawner) spawner->hideImgGift();
  piece->BombActive = true;
}

}  // namespace

void BlockMoveController::OnStart() {
  IsInitGame = true;  // the board's wave clears it when every block is built
  // The engine's pointer is already the first touch alone; no multi-touch to switch off.
  StartRoutine(Deylay());
}

// Both flags are set only after the delay; GetPointDown ignores presses while either is false.
engine::Routine BlockMoveController::Deylay() {
  co_await engine::Wait(kTouchDelay);
  _isTouch = true;
  _clickDown = true;
}

// The hint update sees the piece where the previous frame put it; the piece then follows the
// finger in the same frame the finger moved, so it never trails behind.
void BlockMoveController::OnFrame() {
  MoveBlock();
  // A drag the system broke off (a call, the home key) is no drop: the piece goes back.
  if (_blockClick && Input::PointerCancelled()) {
    ResetAllHint();
    _isNearby = false;
  }
  if (_blockClick && !Input::GetPointer()) GetPointUp(_preparedBlock.Get());
  if (_blockClick && _isTouch && Input::GetPointer()) {
    const Vec2 w = ConvertMosePos(Input::PointerPosition());
    const Node* layer = _blockMoveParent.Get();
    const Vec2 local = layer ? layer->InverseTransformPoint(w) : w;
    _blockClick->localPosition = {local.x, local.y + kHeldOffsetY, 0};
  }
}

void BlockMoveController::MoveBlock() {
  if (!Input::GetPointer()) return;
  // Stays set until the next pick-up, even if the pointer comes back. With a block size of 0.9 the
  // limit is 0.3 on either axis, so a mere tap starts no hint scan.
  if (!IsNearby(ConvertMosePos(Input::PointerPosition()), ConvertMosePos(_positonClick), _blockSize / 3)) _checkPos = true;
  if (_blockClick && _isTouch && !GameController::IsCrash && _checkPos) CheckHintCell();
}

void BlockMoveController::GetPointDown(UI::PrepareButton* prepareButton) {
  // _clickDown is false while a piece is held, so a second press cannot take another one.
  if (!prepareButton || !prepareButton->Block || !_isTouch || !_clickDown || IsInitGame) return;
  if (_changeController && _changeController->IsChange) return;
  BlockController* piece = prepareButton->Block->GetComponent<BlockController>();
  if (piece && piece->IsBomb && !piece->BombActive) return OfferBomb(*piece);
  PickUp(*prepareButton);
}

void BlockMoveController::OfferBomb(BlockController& piece) {
  sdk::AdsHelper* ads = sdk::AdsHelper::Instance();
  if (!ads) {
    engine::Log::Warning("bomb offer without an ad scheduler; the piece stays offered");
    return;
  }
  const engine::Ref<BlockController> offered(&piece);
  const engine::Ref<BlockSpawner> spawner = _blockSpawner;
  const engine::Ref<GridData> grid = _gridData;
  const int answer = ads->showGift(CountingRewardedVideo(
      world(), [offered, spawner, grid](sdk::AD_State state) { AnswerBombOffer(state, offered, spawner, grid); }));
  if (answer != 0) return;
  if (sdk::NIMhelper* nim = sdk::NIMhelper::Instance()) nim->logEvent("Ads_get_bomb");
}

void BlockMoveController::PickUp(UI::PrepareButton& slot) {
  if (AudioController* audio = Audio()) audio->PlayPutBlockUpAudio();
  Node* piece = slot.Block.Get();
  _preparedBlock = &slot;
  _blockClick = piece;
  Node* layer = _blockMoveParent.Get();
  engine::Tweens::KillAllOf(piece);  // taken while it glides back
  piece->SetParent(layer, true);
  const float s = layer && layer->localScale.x != 0 ? layer->localScale.x : 1;
  piece->localScale = {1 / s, 1 / s, 1};
  _positonClick = Input::PointerPosition();
  _clickDown = false;
  _checkPos = false;
  ScaleChildren(*piece, kHeldBlockScale);
}

void BlockMoveController::GetPointUp(UI::PrepareButton* prepareButton) {
  if (!_blockClick || !_isTouch || GameController::IsCrash) return;
  // Comes before the clearing below, because it reads _isNearby, the hint list and _blockClick.
  PutBlockClickDown(prepareButton ? prepareButton->BlockParent.Get() : nullptr, prepareButton ? prepareButton->PrepareCount : 0);
  _isNearby = false;
  _listHintObj.clear();
  _clickDown = true;
  _blockClick.Reset();
}

void BlockMoveController::CheckHintCell() {
  Node* piece = _blockClick.Get();
  if (!piece) return;
  const BlockController* controller = piece->GetComponent<BlockController>();
  const bool bomb = controller && controller->IsBomb;
  BeginPass();
  // Each block's world position is the piece's world matrix applied to the block's local one.
  const engine::Affine2 pieceMatrix = piece->WorldMatrix();
  for (std::size_t k = 0; k < piece->ChildCount(); ++k) {
    const Vec2 p = pieceMatrix.Apply(piece->Child(k)->localPosition.xy());
    bomb ? ChekCellBomb(p, static_cast<int>(k)) : ChekCellNoBomb(p, static_cast<int>(k));
  }
  _listHintObj.assign(pass_.list.begin(), pass_.list.end());
  if (_listHintObj.size() != piece->ChildCount()) {
    _isNearby = false;
    _listHintObj.clear();
    return;
  }
  for (std::size_t i = 0; i < pass_.list.size(); ++i) pass_.list[i]->ShowHint(BlockAt(*piece, i));
  _isNearby = true;
}

namespace {

// A cell's hint, line marks or hint sprite are shown: hiding it does more than scale its block.
bool HintShown(const CellObj& cell) {
  return cell.HintActive || cell.CheckX || cell.CheckY || (cell._hintSprite && cell._hintSprite->node()->ActiveSelf());
}

// In bit order the cells come as the scans visit them.
static_assert(kBoardSize == 8, "a row is every eighth bit");
using CellMask = std::uint64_t;
constexpr int kCells = kBoardSize * kBoardSize;
constexpr CellMask Bit(int x, int y) { return GridData::CellBit(x, y); }
constexpr CellMask Below(int i) { return i >= kCells ? ~CellMask{0} : (CellMask{1} << i) - 1; }
constexpr CellMask kColumn0 = 0xFF, kRow0 = 0x0101010101010101;

CellMask StaleCells(const GridData& grid) {
  CellMask stale = 0;
  for (int i = 0; i < kBoardSize; ++i) {
    if (grid.LineStale(true, i)) stale |= kColumn0 << (i * kBoardSize);
    if (grid.LineStale(false, i)) stale |= kRow0 << i;
  }
  return stale;
}

}  // namespace

// The board as the scans see it: it does not change while they run, so it is read once.
void BlockMoveController::BeginPass() {
  pass_.piece = _blockClick.Get();
  pass_.grid = nullptr;
  pass_.list.clear();
  pass_.present = pass_.listed = pass_.hidden = 0;
  pass_.inRowsAndColumns = false;
  for (const auto& ref : _listHintObj)
    if (CellObj* cell = ref.Get()) pass_.list.push_back(cell);
  GridData* grid = _gridData.Get();
  if (!grid) {
    pass_.cells = {};
    pass_.cellAt = {};
    return;
  }
  pass_.grid = grid;
  for (CellObj* cell : pass_.list) pass_.listed |= Bit(cell->X(), cell->Y());
  // The cells share a parent: its world matrix is worked out once, not once a cell. A cell's
  // world position is that matrix applied to its local one.
  const Node* parent = nullptr;
  engine::Affine2 parentMatrix;
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y) {
      CellObj* cell = grid->CellScripts[x][y].Get();
      pass_.cells[x][y] = cell;
      if (!cell) {
        pass_.cellAt[x][y] = {};
        continue;
      }
      const Node& node = *cell->node();
      if (!node.Parent()) {
        pass_.cellAt[x][y] = WorldXY(node);
      } else {
        if (node.Parent() != parent) parent = node.Parent(), parentMatrix = parent->WorldMatrix();
        pass_.cellAt[x][y] = parentMatrix.Apply(node.localPosition.xy());
      }
      pass_.present |= Bit(x, y);
    }
  pass_.inRowsAndColumns = pass_.present == ~CellMask{0};
  for (int x = 0; x < kBoardSize && pass_.inRowsAndColumns; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (pass_.cellAt[x][y].x != pass_.cellAt[x][0].x || pass_.cellAt[x][y].y != pass_.cellAt[0][y].y) pass_.inRowsAndColumns = false;
}

// The cells near a block: on a board laid out in rows and columns, the near rows times the near
// columns.
CellMask BlockMoveController::NearCells(Vec2 blockPos) const {
  CellMask near = 0;
  if (!pass_.inRowsAndColumns) {
    for (int x = 0; x < kBoardSize; ++x)
      for (int y = 0; y < kBoardSize; ++y)
        if ((pass_.present & Bit(x, y)) && IsNearby(blockPos, pass_.cellAt[x][y], _blockSize)) near |= Bit(x, y);
    return near;
  }
  CellMask rows = 0;
  for (int y = 0; y < kBoardSize; ++y)
    if (std::abs(blockPos.y - pass_.cellAt[0][y].y) < _blockSize) rows |= Bit(0, y);
  for (int x = 0; rows && x < kBoardSize; ++x)
    if (std::abs(blockPos.x - pass_.cellAt[x][0].x) < _blockSize) near |= rows << (x * kBoardSize);
  return near;
}

// The two differ only in that a bomb may also cover occupied cells.
void BlockMoveController::ChekCellNoBomb(Vec2 blockPos, int index) { Scan(blockPos, index, false); }
void BlockMoveController::ChekCellBomb(Vec2 blockPos, int index) { Scan(blockPos, index, true); }

// Keeps the cell found for each block while the block stays near it; once a block leaves its cell
// the whole list is dropped and rebuilt on the following frames.
void BlockMoveController::Scan(Vec2 blockPos, int index, bool bomb) {
  Node* piece = pass_.piece;
  if (!piece) return;
  auto& list = pass_.list;
  const std::size_t k = static_cast<std::size_t>(index);
  Node* block = k < piece->ChildCount() ? piece->Child(k) : nullptr;
  const auto leftItsCell = [&] {
    return list.size() > k && !IsNearby(blockPos, pass_.cellAt[list[k]->X()][list[k]->Y()], _blockSize);
  };
  // The other cells, away from the block, out of the list, with nothing shown and their lines
  // restored, would each only test leftItsCell and set the block's scale: the list does not change
  // over a run of them, so a run does that once.
  const GridData& grid = *pass_.grid;
  const CellMask visit = pass_.present & (NearCells(blockPos) | pass_.listed | grid.HintsMaybeShown() | StaleCells(grid));
  const CellMask idle = pass_.present & ~visit;
  int next = 0;
  const auto passIdleUpTo = [&](int end) {
    if (!(idle & Below(end) & ~Below(next))) return false;
    if (leftItsCell()) return DropHintList(*piece), true;
    SetScale(block, CellObj::kDraggedScale);
    return false;
  };
  for (CellMask todo = visit; todo; todo &= todo - 1) {
    const int i = std::countr_zero(todo);
    if (passIdleUpTo(i)) return;
    next = i + 1;
    const int x = i / kBoardSize, y = i % kBoardSize;
    CellObj* cell = pass_.cells[x][y];
    const bool open = bomb || !grid.BlockObjs[x][y];
    const bool listed = pass_.listed & Bit(x, y);
    if (open && cell->Model.AcceptsBlocks() && IsNearby(blockPos, pass_.cellAt[x][y], _blockSize)) {
      if (!listed) list.push_back(cell), pass_.listed |= Bit(x, y);
      continue;
    }
    if (leftItsCell()) return DropHintList(*piece);
    if (open && listed) continue;  // another block's cell
    HideHintOf(*cell, x, y, block);
    if (listed) std::erase(list, cell), pass_.listed &= ~Bit(x, y);
  }
  passIdleUpTo(kCells);
}

void BlockMoveController::HideHintOf(CellObj& cell, int x, int y, Node* block) {
  GridData& grid = *pass_.grid;
  if (!(pass_.hidden & Bit(x, y)) && !HintShown(cell)) {
    grid.MarkHintHidden(x, y);
    if (!grid.LineStale(false, y) && !grid.LineStale(true, x)) pass_.hidden |= Bit(x, y);
  }
  if (pass_.hidden & Bit(x, y)) {
    SetScale(block, CellObj::kDraggedScale);
    return;
  }
  cell.ClearHint(block);
  if (grid.LineStale(false, y)) cell.RestoreLine(false);
  if (grid.LineStale(true, x)) cell.RestoreLine(true);
  pass_.hidden |= Bit(x, y);
}

void BlockMoveController::DropHintList(Node& piece) {
  auto& list = pass_.list;
  for (std::size_t i = list.size(); i-- > 0;)
    HideHintOf(*list[i], list[i]->X(), list[i]->Y(), i < piece.ChildCount() ? piece.Child(i) : nullptr);
  for (CellObj* cell : list) pass_.listed &= ~Bit(cell->X(), cell->Y());
  list.clear();
}

void BlockMoveController::PutBlockClickDown(Node* block, int index) {
  // Must run before the test below: it can clear _isNearby and so turn a drop into a return to the
  // tray.
  CheckResetHintInTuttorial();
  Node* piece = _blockClick.Get();
  if (!piece) return;
  if (_isNearby)
    Drop(*piece, index);
  else
    SendBack(*piece, block);
}

void BlockMoveController::Drop(Node& piece, int index) {
  if (AudioController* audio = Audio()) audio->PlayPutBlockDownAudio();
  _isTouch = false;  // the end-of-game test opens input again
  if (BlockSpawner* spawner = _blockSpawner.Get()) {
    spawner->BlockCount -= 1;
    if (index >= 0 && index < static_cast<int>(spawner->LisBlock.size())) {
      spawner->LisBlock[index] = -1;
      spawner->ListStarActive[index] = 0;
    }
    // The new tray comes before this move's points, so it is drawn from the old score's pool.
    if (spawner->BlockCount < 1 && GameController::CurrentState == GameState::GamePlay) spawner->SpawnerBlock();
  }
  if (ScoreManager* score = _scoreManager.Get()) {
    score->ScoreDrop(*this, _listHintObj);
  } else {
    engine::Log::Warning("a piece was put down without a score manager; the move is not scored");
  }
  GridData* grid = _gridData.Get();
  for (const auto& ref : _listHintObj) {
    CellObj* cell = ref.Get();
    BlockObj* b = BlockAt(piece, 0);  // each block leaves the piece when it is put down
    if (!cell || !b) continue;
    if (!b->Model.IsBomb && grid) {
      grid->BlockObjs[cell->X()][cell->Y()] = b->node();
      grid->BlockScripts[cell->X()][cell->Y()] = b;
    }
    b->PutBlockDown(*cell);
    cell->CrashBblok(b->Model.IsBomb);
  }
  if (BlockSpawner* spawner = _blockSpawner.Get()) spawner->RemoveBomb();
  _disableTutorial.Raise();
  _crashBlock.Raise();
  world().Destroy(&piece, kPieceRootLinger);
  StartRoutine(CheckEndGame());
}

void BlockMoveController::SendBack(Node& piece, Node* slotParent) {
  if (AudioController* audio = Audio()) audio->PlayPutBlockFaildAudio();
  ScaleChildren(piece, kTrayBlockScale);
  if (!slotParent) {
    engine::Log::Warning("a piece goes back to a slot without a block parent; it stays where it was let go");
    return;
  }
  // The slot's piece again at once, so it can be taken on the way; it glides from where it was let
  // go to its rest in the slot.
  piece.SetParent(slotParent, true);
  engine::Tweens::MoveLocal(&piece, {0, 0, 0}, kReturnSeconds).SetEase(engine::Ease::OutQuad);
  engine::Tweens::Scale(&piece, {1, 1, 1}, kReturnSeconds).SetEase(engine::Ease::OutQuad);
}

// In the tutorial a piece is put down only where every one of its blocks completes a line.
void BlockMoveController::CheckResetHintInTuttorial() {
  if (!GameController::InTutorialLevel()) return;
  // If two of three cells have CheckX and the third has neither flag, the whole move is refused.
  const bool partial = std::any_of(_listHintObj.begin(), _listHintObj.end(), [](const engine::Ref<CellObj>& ref) {
    const CellObj* cell = ref.Get();
    return cell && !cell->CheckX && !cell->CheckY;
  });
  if (!partial) return;
  _isNearby = false;
  ResetAllHint();
}

void BlockMoveController::ResetAllHint() {
  Node* piece = _blockClick.Get();
  // The list itself is kept; GetPointUp empties it once the piece is dealt with.
  for (std::size_t i = 0; i < _listHintObj.size(); ++i)
    if (CellObj* cell = _listHintObj[i].Get()) cell->HideHint(piece && i < piece->ChildCount() ? piece->Child(i) : nullptr);
}

engine::Routine BlockMoveController::CheckEndGame() {
  // Read before the wait, so the branch follows the state at the start even if the flag changes
  // during the delay.
  const bool crashed = GameController::IsCrash;
  co_await engine::Wait(kEndOfMoveDelay);
  if (crashed) {
    GameController::timeDelayCheckEnd = 1.0f;
    GameController::IsCrash = false;
  } else {
    GameController::timeDelayCheckEnd = 0;
  }
  // Raised last, so that its listeners find the delay and the crash flag already updated.
  _checkEndGame.Raise();
}

// Tests a square, not a circle, and excludes its edge: with size 1, an offset of (0.9, 0.9) is
// near and (1, 0) is not.
bool BlockMoveController::IsNearby(Vec2 root, Vec2 needCheck, float blockSize) {
  return std::abs(root.x - needCheck.x) < blockSize && std::abs(root.y - needCheck.y) < blockSize;
}

Vec2 BlockMoveController::ConvertMosePos(Vec2 pos) {
  const engine::Camera* cam = engine::Camera::Main();
  // Without a main camera the screen position is returned unchanged.
  return cam ? cam->ScreenToWorldPoint(pos).xy() : pos;
}

}  // namespace game
