#include "game/board/grid_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "engine/store/read_limit.h"
#include "engine/store/resources.h"
#include "game/board/block_move_controller.h"
#include "game/board/block_obj.h"
#include "game/board/block_spawner.h"
#include "game/board/cell_obj.h"
#include "game/board/level_file.h"
#include "game/flow/game_controller.h"
#include "game/flow/preference_keys.h"

namespace game {
namespace {

// An 8 x 8 board has 8 + 8 - 1 = 15 diagonals, one per step.
constexpr int kWaveSteps = 15;
// With these the board opens after 15 + 2 waits of 0.017 s, about 0.29 s.
constexpr int kTrailingWaits = 2;

std::string LevelPath(const std::string& levelName) { return engine::DataFolder::Join(levelName + ".json"); }

// Reads and checks the level's persistent file: false with the reason in `error` when it is over
// its size limit or does not hold a board this level can have (error stays empty when the file
// cannot be read at all).
bool ReadChecked(const std::string& levelName, DataJs& out, std::string& error) {
  std::string text;
  switch (engine::ReadTextUpTo(LevelPath(levelName), kMaxLevelFileBytes, text)) {
    case engine::LimitedRead::Failed: return false;
    case engine::LimitedRead::TooLarge: error = "over its size limit"; return false;
    case engine::LimitedRead::Read: break;
  }
  if (!ParseLevelText(text, out, error)) return false;
  error = CellCodesError(out, levelName != prefs::kSavedGame);
  return error.empty();
}

// The persistent file when it holds a usable level; a file that does not is logged and moved
// aside, so the level loads as if it had never been written.
bool ReadUsableFile(const std::string& levelName, DataJs& out) {
  std::string error;
  if (ReadChecked(levelName, out, error)) return true;
  if (error.empty()) return false;
  const std::string path = LevelPath(levelName);
  engine::Log::Error("level file " + path + " is unusable (" + error + "); moved aside");
  engine::Files::MoveAside(path);
  return false;
}

}  // namespace

DataJs GridManager::LoadLevelData(const std::string& levelName) {
  const std::string path = LevelPath(levelName);
  const std::string text = engine::Resources::LoadText("Brixel/" + levelName);
  DataJs record;
  // A second round re-seeds from the shipped text after a damaged copy was moved aside.
  for (int round = 0; round < 2; ++round) {
    if (!engine::Files::Exists(path) && !text.empty()) engine::Files::Save(path, text);  // read back from the writer at once
    if (!engine::Files::Exists(path)) break;
    if (ReadUsableFile(levelName, record)) {
      engine::Log::Info("Load Sussess");
      return record;
    }
  }
  engine::Log::Info("Load Faild");
  return DataJs::Empty(true);
}

void GridManager::SaveLevel(const std::string& levelName, const DataJs& dataJs) {
  engine::Files::Save(LevelPath(levelName), WriteLevelText(dataJs));
}

std::optional<DataJs> GridManager::ReadLevelFile(const std::string& levelName) {
  std::string error;
  DataJs record;
  if (!engine::Files::Exists(LevelPath(levelName)) || !ReadChecked(levelName, record, error)) return std::nullopt;
  return record;
}

Board8<int> GridManager::GetLevelData() {
  const DataJs record = LoadLevelData(engine::Preferences::GetString(prefs::kLevel));
  if (BlockSpawner* spawner = _blockSpawner.Get()) {
    const auto& tray = *record.BlockPrepare;
    for (std::size_t i = 0; i < spawner->LisBlock.size() && i < tray.size(); ++i) spawner->LisBlock[i] = tray[i];
  }
  Board8<int> grid{};
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y) grid[x][y] = (*record.Level)[LevelIndex(x, y)];
  return grid;
}

std::vector<std::pair<int, int>> GridManager::WaveStep(int s) {
  std::vector<std::pair<int, int>> cells;
  // Steps 0..7 start on the top row, later ones on the right column. Step 3 gives (3,7), (2,6),
  // (1,5), (0,4); step 10 starts at (7,4) and ends at (3,0).
  int x = s <= 7 ? s : 7, y = s <= 7 ? 7 : 14 - s;
  for (; x >= 0 && y >= 0; --x, --y) cells.emplace_back(x, y);
  return cells;
}

void GridManager::CreateGrid() {
  if (_parent) world().Destroy(_parent.Get());
  _parent = world().Instantiate(_parentBlueprints, _cellParent.Get(), {0, 0, 0});
  // Must come before SpawnerBlock, because this call also writes the saved tray into the spawner's
  // LisBlock.
  _levelData = GetLevelData();
  // The cell wave starts ahead of the block wave: BuildBlock parents a block to its cell and
  // leaves the block out when that cell is not there yet.
  StartRoutine(CreateCell());
  StartRoutine(CreateBlock());
  if (_blockSpawner) _blockSpawner->SpawnerBlock();
}

engine::Routine GridManager::CreateCell() {
  for (int s = 0; s < kWaveSteps; ++s) {
    co_await engine::Wait(kWaveStepSeconds);
    for (auto [x, y] : WaveStep(s)) BuildCell(x, y);
  }
  for (int i = 0; i < kTrailingWaits; ++i) co_await engine::Wait(kWaveStepSeconds);
}

engine::Routine GridManager::CreateBlock() {
  for (int s = 0; s < kWaveSteps; ++s) {
    co_await engine::Wait(kWaveStepSeconds);
    for (auto [x, y] : WaveStep(s)) BuildBlock(x, y);
  }
  for (int i = 0; i < kTrailingWaits; ++i) co_await engine::Wait(kWaveStepSeconds);
  BlockMoveController::IsInitGame = false;
  if (_gameController) StartRoutine(_gameController->CheckEndStart());
}

void GridManager::BuildCell(int x, int y) {
  if (!_parent || !_gridData) return;
  engine::Node* cell = world().Instantiate(_cellObj, _parent.Get(), {static_cast<float>(x), static_cast<float>(y), 2});
  auto* script = cell->GetComponent<CellObj>();
  if (script) {
    script->_gridData = _gridData;
    script->_gridManager = this;
    script->CreateCell(x, y);
  }
  _gridData->CellObjs[x][y] = cell;
  _gridData->CellScripts[x][y] = script;
}

void GridManager::BuildBlock(int x, int y) {
  const int v = _levelData[x][y];
  // Codes below 0 mark tutorial places, 0 is an empty cell, and a code above 0 is passed on to
  // CreateBlock.
  if (v <= -1) return PlaceTutorialMarker(v, x, y);
  if (v == 0 || !_gridData) return;
  engine::Node* cell = _gridData->CellObjs[x][y].Get();
  if (!cell) return;
  engine::Node* block = world().Instantiate(_blockObj, cell, {0, 0, 0});
  block->localScale = {1, 1, 1};
  auto* script = block->GetComponent<BlockObj>();
  if (script) script->CreateBlock(v, x, y);
  _gridData->BlockObjs[x][y] = block;
  _gridData->BlockScripts[x][y] = script;
}

void GridManager::PlaceTutorialMarker(int code, int x, int y) {
  if (engine::Node* mask = _maskIntutorial.Get()) {
    const float parentRotation = mask->Parent() ? mask->Parent()->WorldRotation() : 0;
    // Taking off the parent's world rotation makes the mask end up at 0 or 90 degrees on screen.
    // Under a parent turned by 90, code -1 gives a local rotation of -90.
    mask->localRotation = (code == -1 ? 0.f : 90.f) - parentRotation;
    mask->localPosition = {static_cast<float>(x), static_cast<float>(y), 0};
    mask->SetActive(true);
  }
  _handPosition = {static_cast<float>(x), static_cast<float>(y)};
  if (_hand) _hand->localPosition = kHandRest;
}

void GridManager::DragHand(bool check) { StartRoutine(HandTutorial(check)); }

engine::Routine GridManager::HandTutorial(bool check) {
  co_await engine::Wait(0.15);
  const engine::Vec3 target = check ? engine::Vec3{_handPosition.x, _handPosition.y, 0} : kHandRest;
  // Share of the remaining way covered per frame, so the hand slows as it nears the target. A y
  // distance of 4 shrinks by 0.875 a frame and drops under 0.1 after 28 frames.
  const float step = check ? 0.125f : 0.175f;
  // The stroke ends on y alone, wherever x has got to.
  while (_hand && std::abs(_hand->localPosition.y - target.y) > 0.1f) {
    co_await engine::NextFrame();
    // The hand may be destroyed while the routine is suspended, so it is tested again after the
    // wait.
    if (!_hand) co_return;
    _hand->localPosition = _hand->localPosition + (target - _hand->localPosition) * step;
  }
  auto* anim = _hand ? _hand->GetComponent<engine::Animation>() : nullptr;
  if (anim) anim->Play(check ? "Hand_Tutorial_MoveUp" : "Hand_Tutorial_MoveDown");
  if (!check) co_return;
  co_await engine::Wait(0.5);
  // The way back runs as a new routine with check false, which returns above, so one call makes a
  // single round trip.
  StartRoutine(HandTutorial(false));
}

}  // namespace game
