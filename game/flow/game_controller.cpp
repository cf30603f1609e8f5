#include "game/flow/game_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/preferences.h"
#include "game/board/block_controller.h"
#include "game/board/block_obj.h"
#include "game/board/block_spawner.h"
#include "game/board/grid_data.h"
#include "game/board/grid_manager.h"
#include "game/flow/prepare_button.h"
#include "sdk/ads/ads_helper.h"

namespace game {

using engine::Preferences;

namespace {
constexpr int kBombChancePercent = 50;
const engine::Color kFits = engine::Color::White();
const engine::Color kDoesNotFit = engine::Color::White().WithAlpha(0.5f);
constexpr const char* kSavedGame = "GamePlay";
}  // namespace

void GameController::OnCreate() {
  world().time.targetFrameRate = 60;
  if (Preferences::GetInt("StartRunGame", 0) != 0) {
    CurrentState = GameState::GamePlay;
    Preferences::SetString("Level", "GamePlay");
  } else {
    FirstRunSetUp();
  }
  _tutCount = Preferences::GetInt("TutCount", 0);
  if (Preferences::GetString("Level").find("Tut") != std::string::npos)
    CurrentState = _tutCount == 3 ? GameState::Tut3 : _tutCount == 2 ? GameState::Tut2 : GameState::Tut1;
}

void GameController::FirstRunSetUp() {
  Preferences::SetInt("TutCount", 1);
  Preferences::SetInt("Sounce", 1);
  Preferences::SetInt("Music", 1);
  Preferences::SetString("Level", "Tut_1");
  GridManager::SaveLevel(kSavedGame, DataJs::Empty(false));
  for (const auto& mask : _masktutorials)
    if (mask) mask->SetActive(true);
  Preferences::SetInt("StartRunGame", 1);
}

void GameController::OnStart() {
  _isSecondChance = true;
  IsCrash = false;
  if (sdk::AdsHelper* ads = sdk::AdsHelper::Instance()) {
    ads->showBanner();
    ads->loadFull4ThisTurn(1000, false);
  }
}

BlockController* GameController::PieceIn(int slot) const {
  const UI::PrepareButton* b = _prepareBlock[slot].Get();
  return b && b->Block ? b->Block->GetComponent<BlockController>() : nullptr;
}

BlockController* GameController::CheckBlockInCell(BlockController* piece) const {
  if (!piece || !_gridData) return nullptr;
  const auto& blocks = _gridData->BlockObjs;
  const std::size_t n = std::min(piece->IndexX.size(), piece->IndexY.size());
  for (int ox = 0; ox < kBoardSize; ++ox)
    for (int oy = 0; oy < kBoardSize; ++oy) {
      bool fits = true;
      for (std::size_t k = 0; k < n && fits; ++k) {
        const int x = piece->IndexX[k] + ox, y = piece->IndexY[k] + oy;
        fits = x <= 7 && y <= 7 && !blocks[x][y];
      }
      if (fits) return piece;
    }
  return nullptr;
}

std::array<int, 3> GameController::CanEndGame() {
  std::array<int, 3> flags{};
  BlockController* candidate = nullptr;
  for (int i = 0; i < 3; ++i) {
    BlockController* piece = PieceIn(i);
    flags[i] = CheckBlockInCell(piece) ? 1 : 0;
    if (!candidate && piece && piece->bombState == BombState::Bomb && !flags[i]) candidate = piece;
  }
  if (candidate) {
    bool otherFits = false;
    for (int i = 0; i < 3; ++i) otherFits |= flags[i] == 1 && PieceIn(i) != candidate;
    if (otherFits && world().random.Range(0, 100) < kBombChancePercent) candidate->IsBomb = true;
  }
  return flags;
}

void GameController::HintBlock() {
  for (int i = 0; i < 3; ++i)
    if (BlockController* piece = PieceIn(i)) piece->SetChildColor(CheckBlockInCell(piece) ? kFits : kDoesNotFit);
  _checkTocuch.Raise();
}

DataJs GameController::Snapshot() const {
  DataJs d;
  d.Level = std::vector<std::int32_t>(kLevelCells, 0);
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y) {
      const BlockObj* block = _gridData->BlockScripts[x][y].Get();
      if (!block || !_gridData->BlockObjs[x][y]) continue;
      // A star block is written as 100 + colour: 99 or more, last digit its colour.
      (*d.Level)[LevelIndex(x, y)] = block->Model.BlockColor + (block->Model.IsStar ? 100 : 10);
    }
  if (const BlockSpawner* s = _blockSpawner.Get()) {
    d.BlockPrepare = std::vector<std::int32_t>(s->LisBlock.begin(), s->LisBlock.end());
    d.ListStarActive = std::vector<std::int32_t>(s->ListStarActive.begin(), s->ListStarActive.end());
  }
  return d;
}

engine::Routine GameController::CheckEndStart() {
  // An empty tray (refilling, or the tutorial, which keeps no count) is polled, never ended.
  while (_blockSpawner && _blockSpawner->BlockCount <= 0) co_await engine::Wait(0.2);
  const auto flags = CanEndGame();
  HintBlock();
  if (flags[0] == 1 || flags[1] == 1 || flags[2] == 1) {
    engine::Log::Info("No gameOver");
    if (Preferences::GetString("Level") == kSavedGame) GridManager::SaveLevel(kSavedGame, Snapshot());
    co_return;
  }
  // The game-over sequence lands with the screens; until then the board simply stays as it is.
  engine::Log::Info("gameOver");
}

}  // namespace game
