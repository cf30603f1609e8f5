#include "game/flow/game_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/preferences.h"
#include "game/board/block_controller.h"
#include "game/board/block_move_controller.h"
#include "game/board/block_obj.h"
#include "game/board/block_spawner.h"
#include "game/board/cell_obj.h"
#include "game/board/grid_data.h"
#include "game/board/grid_manager.h"
#include "game/flow/audio_controller.h"
#include "game/flow/change_btn.h"
#include "game/flow/game_over.h"
#include "game/flow/new_game.h"
#include "game/flow/preference_keys.h"
#include "game/flow/prepare_button.h"
#include "game/flow/saved_game_recovery.h"
#include "game/flow/score_manager.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/nim_helper.h"

namespace game {

using engine::Preferences;

namespace {
constexpr int kBombChancePercent = 50;
const engine::Color kFits = engine::Color::White();
const engine::Color kDoesNotFit = engine::Color::White().WithAlpha(0.5f);
constexpr double kTrayPoll = 0.2;
constexpr double kTutorialOverPause = 0.2;
constexpr double kTutorialOverHold = 1.0;
constexpr double kNextStagePause = 1.4;
constexpr double kNextStageBuild = 0.1;
const sdk::AdRect kNativeUnderPanel{0, 0.0151f, 0.9f, 0.3577f};

sdk::AdsHelper* Ads() { return sdk::AdsHelper::Instance(); }
bool RewardedAdReady() { return Ads() && Ads()->isGift4Show(); }
void LogEvent(const std::string& title) {
  if (sdk::NIMhelper* nim = sdk::NIMhelper::Instance()) nim->logEvent(title);
}
}  // namespace

void GameController::OnCreate() {
  world().time.targetFrameRate = 60;
  if (Preferences::GetInt(prefs::kStartRunGame, 0) != 0) {
    CurrentState = GameState::GamePlay;
    Preferences::SetString(prefs::kLevel, prefs::kSavedGame);
  } else if (const std::optional<DataJs> saved = GridManager::ReadLevelFile(prefs::kSavedGame); saved && IsRealGame(*saved)) {
    RecoverFromSavedGame(*saved);
    CurrentState = GameState::GamePlay;
  } else {
    FirstRunSetUp();
  }
  _tutCount = Preferences::GetInt(prefs::kTutCount, 0);
  if (Preferences::GetString(prefs::kLevel).find("Tut") != std::string::npos)
    CurrentState = _tutCount == 3 ? GameState::Tut3 : _tutCount == 2 ? GameState::Tut2 : GameState::Tut1;
  if (Preferences::GetString(prefs::kLevel) == prefs::kSavedGame) RestoreScores();
}

// The saved game commits a move's board, tray and scores together; a score stored after it
// belongs to a move the board does not hold (the app was stopped mid-move, or the power cut), so
// the saved score wins, and the best score keeps the larger. Runs before any start step reads them.
void GameController::RestoreScores() {
  if (const std::optional<DataJs> saved = GridManager::ReadLevelFile(prefs::kSavedGame)) RestoreSavedScores(*saved);
}

void GameController::FirstRunSetUp() {
  Preferences::SetInt(prefs::kTutCount, 1);
  Preferences::SetInt(prefs::kSounce, 1);
  Preferences::SetInt(prefs::kMusic, 1);
  Preferences::SetString(prefs::kLevel, "Tut_1");
  GridManager::SaveLevel(prefs::kSavedGame, DataJs::Empty(false));
  for (const auto& mask : _masktutorials)
    if (mask) mask->SetActive(true);
  Preferences::SetInt(prefs::kStartRunGame, 1);
}

void GameController::OnStart() {
  _isSecondChance = true;
  IsCrash = false;
  if (sdk::AdsHelper* ads = Ads()) {
    ads->showBanner();
    ads->loadFull4ThisTurn(1000, false);
  }
}

BlockController* GameController::PieceIn(int slot) const {
  const UI::PrepareButton* b = _prepareBlock[slot].Get();
  return b && b->Block ? b->Block->GetComponent<BlockController>() : nullptr;
}

// A bomb the player has taken goes on any cell that accepts blocks, free or not.
bool GameController::CellTakes(const BlockController& piece, int x, int y) const {
  if (!piece.BombActive) return !_gridData->BlockObjs[x][y];
  const CellObj* cell = _gridData->CellScripts[x][y].Get();
  return cell && cell->Model.AcceptsBlocks();
}

BlockController* GameController::CheckBlockInCell(BlockController* piece) const {
  if (!piece || !_gridData) return nullptr;
  const std::size_t n = std::min(piece->IndexX.size(), piece->IndexY.size());
  for (int ox = 0; ox < kBoardSize; ++ox)
    for (int oy = 0; oy < kBoardSize; ++oy) {
      bool fits = true;
      for (std::size_t k = 0; k < n && fits; ++k) {
        const int x = piece->IndexX[k] + ox, y = piece->IndexY[k] + oy;
        fits = x <= 7 && y <= 7 && CellTakes(*piece, x, y);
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

DataJs GameController::NewGameRecord(const ScoreManager* scores) {
  DataJs record = DataJs::Empty(true);
  if (scores) {
    record.Score = 0;
    record.HightScore = scores->SettledBest();
  }
  return record;
}

// The commit of a move: its board and tray with its score, line points counted but not yet
// stored included, and the best score that score implies.
void GameController::SaveBoard() const {
  if (Preferences::GetString(prefs::kLevel) != prefs::kSavedGame) return;
  DataJs record = Snapshot();
  if (const ScoreManager* scores = _scoreManager.Get()) {
    record.Score = scores->SettledScore();
    record.HightScore = scores->SettledBest();
  }
  GridManager::SaveLevel(prefs::kSavedGame, record);
}

void GameController::SaveGame() const {
  const BlockMoveController* drag = _blockMoveController.Get();
  if (_isGameOver || IsCrash || !drag || !drag->InputOpen()) {
    engine::Log::Info("saved game: play is not at rest; the last move's save stands");
    return;
  }
  SaveBoard();
}

bool GameController::GameOverUnderWay() const {
  if (_isGameOver) engine::Log::Info("end-of-game test skipped: the game-over sequence is under way");
  return _isGameOver;
}

bool GameController::TrayEmpty() const { return _blockSpawner && _blockSpawner->BlockCount <= 0; }

void GameController::CheckEndGame() { StartRoutine(CheckEnd()); }

engine::Routine GameController::CheckEnd() { return EndTest(true); }

engine::Routine GameController::CheckEndStart() { return EndTest(false); }

engine::Routine GameController::EndTest(bool afterMove) {
  // An empty tray is being refilled: poll, never end the game on it. The tutorial keeps no tray
  // count, and its own routine opens the tray again.
  if (TrayEmpty()) {
    if (CurrentState != GameState::GamePlay) co_return;
    co_await engine::Wait(kTrayPoll);
    StartRoutine(CheckEnd());
    co_return;
  }
  if (GameOverUnderWay()) co_return;
  const auto flags = CanEndGame();
  HintBlock();
  if (afterMove ? PlayGoesOnAfterMove(flags) : PlayGoesOnAtStart(flags)) co_return;
  LoseGame();
  co_await engine::Wait(timeDelayCheckEnd);
  StartRoutine(GameOver());
}

// A bomb piece that fits nowhere ahead of the first piece that fits is offered as a video reward;
// otherwise the tray's bombs are taken back.
bool GameController::PlayGoesOnAfterMove(const std::array<int, 3>& flags) {
  int offer = -1;
  for (int i = 0; i < 3; ++i) {
    if (flags[i] != 1) {
      if (const BlockController* piece = PieceIn(i); piece && piece->IsBomb) offer = i;
      continue;
    }
    if (offer >= 0 && RewardedAdReady())
      _prepareBlock[offer]->ShowGiftImg(true);
    else if (_blockSpawner)
      _blockSpawner->RemoveBomb();
    _checkTocuch.Raise();
    SaveBoard();
    return true;
  }
  if (_blockSpawner) _blockSpawner->RemoveBomb();
  return false;
}

bool GameController::PlayGoesOnAtStart(const std::array<int, 3>& flags) {
  if (flags[0] != 1 && flags[1] != 1 && flags[2] != 1) return false;
  _checkTocuch.Raise();
  engine::Log::Info("No gameOver");
  SaveBoard();
  return true;
}

// No piece fits: the game is lost. The saved game and the change bar are reset at once, so a
// restart from here begins a new game.
void GameController::LoseGame() {
  _isGameOver = true;
  // Taken before the game-over panel banks the score and stores 0.
  const DataJs newGame = NewGameRecord(_scoreManager.Get());
  engine::Log::Info("gameOver");
  if (UI::GameOver* panel = _gameOver ? _gameOver->GetComponent<UI::GameOver>() : nullptr) panel->ShowScore();
  LogEvent("GameOver");
  StartNewGame(newGame);
  _setNoTouch.Raise();
}

engine::Routine GameController::GameOver() {
  LogEvent("game_over");
  co_await engine::Wait(kGameOverPause);
  if (!_isSecondChance || !RewardedAdReady()) {
    ActionNoAds();
    co_return;
  }
  if (_secondChanePanel) _secondChanePanel->SetActive(true);
  _isSecondChance = false;
  Ads()->hideBanner();
  Ads()->showNative(kNativeUnderPanel);
  if (_blockSpawner) _blockSpawner->RemoveBomb();
}

void GameController::ContinueAfterSecondChance() {
  _isGameOver = false;
  CheckEndGame();
}

void GameController::ActionNoAds() {
  _isGameOver = true;
  if (_panel) _panel->SetActive(true);
  StartRoutine(DelayGameOver());
}

// Grey covers, one per frame, top row first and left to right; then the game-over panel.
engine::Routine GameController::DelayGameOver() {
  if (AudioController* audio = AudioController::Instance()) audio->PlayGameOverAudio();
  for (int y = kBoardSize - 1; y >= 0; --y)
    for (int x = 0; x < kBoardSize; ++x) {
      if (!_gridData || !_gridData->BlockObjs[x][y]) continue;
      co_await engine::EndOfFrame();
      if (!_gridData) co_return;
      if (engine::Node* block = _gridData->BlockObjs[x][y].Get()) world().Instantiate(_block, block, {0, 0, 0});
    }
  co_await engine::Wait(kSweepHold);
  if (_blockSpawner) {
    _blockSpawner->RemoveBlock();
    _blockSpawner->RemoveBomb();
  }
  if (_changeBtn) _changeBtn->ResetFill();
  if (_gameOver) _gameOver->SetActive(true);
  if (_panel) _panel->SetActive(false);
  if (sdk::AdsHelper* ads = Ads()) ads->showFull(1000, false, nullptr);
}

const std::string& GameController::CurrentLevel() {
  thread_local std::uint64_t seen = 0;
  thread_local std::string level;
  if (const std::uint64_t now = Preferences::Version(); now != seen) {
    seen = now;
    level = Preferences::GetString(prefs::kLevel);
  }
  return level;
}

bool GameController::InTutorialLevel() { return CurrentLevel().find("Tut_") != std::string::npos; }

void GameController::ShowTutorial() {
  if (_tutCount > 3) return;
  ++_tutCount;
  Preferences::SetInt(prefs::kTutCount, _tutCount);
  StartRoutine(Tutorial("Tut_" + std::to_string(_tutCount)));
}

void GameController::ShowMasks(bool show) {
  for (const auto& mask : _masktutorials)
    if (mask) mask->SetActive(show);
}

engine::Routine GameController::Tutorial(std::string tutName) {
  if (Preferences::GetString(prefs::kLevel).find(prefs::kSavedGame) != std::string::npos) co_return;
  GridManager* builder = _gridManager.Get();
  if (_tutCount > 3) {
    co_await engine::Wait(kTutorialOverPause);
    co_await engine::Wait(kTutorialOverHold);
    CurrentState = GameState::GamePlay;
    Preferences::SetString(prefs::kLevel, prefs::kSavedGame);
    if (ScoreManager* scores = _scoreManager.Get()) scores->NewGame();
    if (_gridData) _gridData->ResetBlock();
    if (builder) builder->CreateGrid();
    co_return;
  }
  co_await engine::Wait(kNextStagePause);
  if (tutName == "Tut_2") {
    CurrentState = GameState::Tut2;
    ShowMasks(true);
  } else if (tutName == "Tut_3") {
    CurrentState = GameState::Tut3;
    ShowMasks(false);
  } else {
    CurrentState = GameState::Tut1;
    Preferences::SetString(prefs::kLevel, "Tut_1");
  }
  co_await engine::Wait(kNextStageBuild);
  Preferences::SetString(prefs::kLevel, tutName);
  if (builder) builder->CreateGrid();
  _checkTocuch.Raise();
}

}  // namespace game
