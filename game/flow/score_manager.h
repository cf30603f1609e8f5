#pragma once
// The running score and the best score: points for every move, combos of consecutive clearing
// moves, the digit display, the score/combo/multi-line effects, the star hand-over to the change
// button and the clearing sounds.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/tween.h"
#include "engine/scene/template.h"

namespace engine {
class Node;
}

namespace game {

class CellObj;
class AchievementCtrl;
class ChangeBtn;
class GridData;
class MissionLog;

class ScoreManager : public engine::Component {
 public:
  // Stars destroyed by line clearing since the last scoring move.
  static inline int StarCrashCount = 0;

  int Score = 0;
  engine::Ref<GridData> _gridData;
  engine::Ref<ChangeBtn> _changeBtn;
  engine::Ref<MissionLog> _missionLog;
  engine::Ref<AchievementCtrl> _achievementCtrl;
  engine::Ref<engine::Node> _score;
  engine::Ref<engine::Node> _hightscore;
  engine::Template _scoreEffect;                // children 0.. are digit slots
  engine::Template _comboEffect;                // child 2 shows the combo number
  engine::Ref<engine::Node> _comboCrashEffect;  // children 0..3: 2, 3, 4, 5+ lines
  engine::Template _numberObj;                  // one display digit, with a screen image
  engine::SpriteAtlasPtr _numberYellow;
  engine::SpriteAtlasPtr _numberWhite;
  engine::SpriteAtlasPtr _spriteAtlas;
  engine::Signal _tutorial;

  // A piece put down on `cells`: a point a block, counted up by the score manager, and the lines
  // it completes, scored by a routine of `mover` (the component that put it down; the scoring
  // ends with it).
  void ScoreDrop(engine::Component& mover, const std::vector<engine::Ref<CellObj>>& cells);
  engine::Routine LerpScore(int newScore);
  engine::Routine UpDateScore(std::vector<engine::Ref<CellObj>> list);
  void SetScoreText(int score, engine::Node* parent);
  void UpdateScoreText();
  void InstantiateScoreEffect(engine::Vec3 pos, int score, engine::Color color);
  void InstantiateComboEffect(engine::Vec3 pos, int combo);
  void InstantiateComboCrashEffect(engine::Vec3 pos, int count);
  int Combo() const { return _combo; }
  // The score once the moves already on the board are fully counted: the stored score plus line
  // points counted but not yet stored (UpDateScore stores them after a short wait of its own).
  int SettledScore() const;
  // The best score that settled score implies.
  int SettledBest() const;
  // The displayed score is still on its way to the latest count-up's target.
  bool CountingUp() const { return Score != _countUpTarget; }
  // The game is lost and its score banked: line points of the last move still on their way are
  // shown but no longer stored over the reset score. A second chance stores the score again.
  void FinishGame() { _gameFinished = true; }
  void ResumeGame();
  // The real game begins after the tutorial: its points and combo start from nothing.
  void NewGame();
  // A score the game has settled on raises the best: its display, "HightScore", the score
  // missions' counter and their completion check all follow it.
  void RaiseBest(int score);

 protected:
  void OnStart() override;

 private:
  engine::TweenId StartCountUp(int target);
  bool Banks() const;
  void StoreBest(int score);  // "HightScore" and the score missions' counter
  void ShowBest(int score);   // the best's digits and the score missions' completion check
  void ShowScore(int score);  // the score's digits; the count-up draws them only for a new number
  // The yellow digit's sprite, looked up by name once per atlas: the count-up draws every frame.
  const engine::SpritePtr& YellowDigit(char digit);

  int _shownBest = 0;  // the best the digits show
  int _shownScore = 0;  // the score the digits show

  int _combo = 0;
  int _pendingPoints = 0;  // line points between their count and their count-up
  bool _gameFinished = false;
  engine::TweenId _anim = 0;  // the running count-up
  int _countUpTarget = 0;
  engine::SpriteAtlasPtr _digitsFrom;  // the atlas _yellowDigits were looked up in
  std::array<engine::SpritePtr, 10> _yellowDigits;
};

}  // namespace game
