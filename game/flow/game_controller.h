#pragma once
// The game's spine: the game state and the first-run set-up, the tutorial stages, the end-of-game
// test after every move (which pieces fit, dimming, the bomb offer, the save of the board) and the
// game-over sequence (second chance once per game, grey-out sweep, game-over panel).
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/scene/template.h"
#include "game/board/data_js.h"
#include "game/flow/game_state.h"

namespace game {

class BlockController;
class BlockMoveController;
class BlockSpawner;
class ChangeBtn;
class GridData;
class GridManager;
class ScoreManager;
namespace UI {
class PrepareButton;
}

class GameController : public engine::Component {
 public:
  // Process-wide, but not carried over to a new scene: the start step resets IsCrash and
  // _isSecondChance, and the creation step works CurrentState out again from the preferences.
  // timeDelayCheckEnd is set by the drag's end-of-move routine before each end-of-game test.
  static inline bool IsCrash = false;
  static inline bool _isSecondChance = true;
  static inline GameState CurrentState = GameState::Tut1;
  static inline float timeDelayCheckEnd = 0;

  static constexpr double kGameOverPause = 0.5;  // before the second-chance decision
  static constexpr double kSweepHold = 0.5;      // after the last grey cover

  std::vector<engine::Ref<engine::Node>> _masktutorials;
  std::array<engine::Ref<UI::PrepareButton>, 3> _prepareBlock;
  engine::Ref<GridData> _gridData;
  engine::Ref<ChangeBtn> _changeBtn;
  engine::Ref<engine::Node> _gameOver;  // carries the game-over panel
  engine::Ref<engine::Node> _panel;     // blocks input while the sweep runs
  engine::Ref<engine::Node> _secondChanePanel;
  engine::Template _block;  // the grey cover of one block
  engine::Ref<BlockSpawner> _blockSpawner;
  engine::Ref<ScoreManager> _scoreManager;                // the scores each saved board commits with it
  engine::Ref<GridManager> _gridManager;                  // builds each tutorial stage's board
  engine::Ref<BlockMoveController> _blockMoveController;  // play is at rest while its input is open
  engine::Signal _checkTocuch;
  engine::Signal _setNoTouch;
  int _tutCount = 0;

  void CheckEndGame();
  engine::Routine CheckEnd();
  engine::Routine CheckEndStart();
  std::array<int, 3> CanEndGame();
  BlockController* CheckBlockInCell(BlockController* theFirstObject) const;
  void HintBlock();
  engine::Routine GameOver();
  void ActionNoAds();
  engine::Routine DelayGameOver();
  // The second chance has cleared its block: the game is no longer lost, and the end-of-game test
  // runs on the cleared board.
  void ContinueAfterSecondChance();
  // From the moment the game is found lost until a second chance is granted (or the scene goes).
  bool IsGameOver() const { return _isGameOver; }
  void ShowTutorial();
  engine::Routine Tutorial(std::string tutName);
  // The level in play ("Level" of the preferences): asked every frame, so read again only once a
  // preference has changed. Valid until the next call.
  static const std::string& CurrentLevel();
  // The level in play is a tutorial stage ("Tut_1" ...).
  static bool InTutorialLevel();
  // The board as a level record: cell codes and a copy of the tray record.
  DataJs Snapshot() const;
  // The app is leaving (the background, or the system ending it): the saved game is committed
  // again, the same commit a move makes (so a save that failed is retried), but only while play
  // is at rest. Between a drop and its commit, or while the game is being lost, the last commit
  // stands: the board would be half a move ahead of its scores.
  void SaveGame() const;
  // The saved game of a game yet to begin: an empty board and tray, a score of 0 and the best
  // score so far (the scores only with a score manager).
  static DataJs NewGameRecord(const ScoreManager* scores);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  BlockController* PieceIn(int slot) const;
  bool CellTakes(const BlockController& piece, int x, int y) const;
  void FirstRunSetUp();
  void RestoreScores();
  bool TrayEmpty() const;
  void SaveBoard() const;
  bool GameOverUnderWay() const;
  // The end-of-game test, after a move or on the board a game starts with; the PlayGoesOn tests
  // keep the game going (and save the board) when a piece fits.
  engine::Routine EndTest(bool afterMove);
  bool PlayGoesOnAfterMove(const std::array<int, 3>& flags);
  bool PlayGoesOnAtStart(const std::array<int, 3>& flags);
  void LoseGame();
  void ShowMasks(bool show);

  // Set from the moment the game is found lost: the game-over sequence then owns the board and
  // any further end-of-game test (a piece changed in the wait, a second notification close behind
  // the first) stands aside. Cleared only once the second chance has cleared part of the board.
  bool _isGameOver = false;
};

}  // namespace game
