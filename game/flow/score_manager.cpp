#include "game/flow/score_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/camera_shake.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/store/preferences.h"
#include "game/board/cell_obj.h"
#include "game/board/grid_data.h"
#include "game/flow/audio_controller.h"
#include "game/flow/change_btn.h"
#include "game/flow/game_controller.h"
#include "game/flow/preference_keys.h"
#include "game/flow/setting.h"
#include "game/missions/achievement.h"
#include "game/missions/achievement_ctrl.h"
#include "game/missions/mission_log.h"
#include "sdk/device/game_helper.h"

namespace game {
namespace {

using engine::Node;
using engine::Preferences;
using engine::Vec3;

constexpr float kCountUpSeconds = 0.25f;
constexpr double kDiscardCountUpAfter = 0.3;
constexpr double kLineFlagsWait = 0.1;
constexpr double kLinePointsWait = 0.2;
constexpr double kEffectLife = 1.2;
constexpr Vec3 kComboBannerAt{0, -1.6f, 0};
constexpr float kDisplayZ = 90;
constexpr float kShakeSeconds = 0.35f, kShakeStrength = 0.12f;
constexpr int kVibrateMs = 60, kVibrateAmplitude = 100;

// 10 + 20 + ... + 10 x count.
int LinePoints(int count) { return 10 * count * (count + 1) / 2; }

// The score displays hold nine digits; a larger score (only a tampered file holds one) is drawn
// as this, on every frame of a count-up, so without a line each time.
constexpr int kMaxDrawnScore = 999'999'999;

// Scores add up to the largest int and stay there, never wrapping to a negative one.
int AddScores(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

// A stored score below zero is bad input: it reads as 0.
int StoredScore(const char* key) {
  const int value = Preferences::GetInt(key);
  if (value >= 0) return value;
  engine::Log::Warning(std::string(key) + " " + std::to_string(value) + " out of range, read as 0");
  return 0;
}

// The columns and rows of the placed cells that completed a line.
struct Span {
  // Start values of an empty span: the first Add replaces both ends, and a maxX still at -1 tells
  // Middle that no cell was added.
  int minX = std::numeric_limits<int>::max(), maxX = -1;
  int minY = std::numeric_limits<int>::max(), maxY = -1;

  void Add(int x, int y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // Its middle in cell units; the board's middle when no cell was seen.
  Vec3 Middle() const {
    if (maxX < 0) return {3.5f, 3.5f, 0};
    // Columns 2 to 4 in row 5 give (3, 5).
    return {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f, 0};
  }
};

// Consumes the completion flags of the placed cells.
Span TakeCompletingCells(const std::vector<engine::Ref<CellObj>>& cells) {
  Span span;
  for (const auto& ref : cells) {
    CellObj* cell = ref.Get();
    if (!cell || !(cell->CheckX || cell->CheckY)) continue;
    cell->CheckX = cell->CheckY = false;
    span.Add(cell->X(), cell->Y());
  }
  return span;
}

// Consumes the line flags on the board's first row and column: the rows plus columns completed.
int TakeLineCount(const GridData* grid) {
  if (!grid) return 0;
  int count = 0;
  for (int i = 0; i < kBoardSize; ++i) {
    // Cell [0][0] heads both a row and a column and is tested once for each flag, so two lines
    // crossing there count as two.
    if (CellObj* head = grid->CellScripts[0][i].Get(); head && head->CrashY) head->CrashY = false, ++count;
    if (CellObj* head = grid->CellScripts[i][0].Get(); head && head->CrashX) head->CrashX = false, ++count;
  }
  return count;
}

}  // namespace

void ScoreManager::OnStart() {
  StarCrashCount = 0;
  Score = _countUpTarget = StoredScore(prefs::kScore);
  ShowScore(Score);
  _shownBest = StoredScore(prefs::kHightScore);
  SetScoreText(_shownBest, _hightscore.Get());
}

void ScoreManager::ScoreDrop(engine::Component& mover, const std::vector<engine::Ref<CellObj>>& cells) {
  StartRoutine(LerpScore(Score + static_cast<int>(cells.size())));
  mover.StartRoutine(UpDateScore(cells));
}

engine::Routine ScoreManager::LerpScore(int newScore) {
  // Callers add their points to the displayed score; points of a count-up still under way are
  // added on top, so quick moves lose none.
  const int target = AddScores(newScore, std::max(0, Preferences::GetInt(prefs::kScore) - Score));
  {
    // The points, the best and the score mission's counter land together.
    const Preferences::Batch batch;
    if (Banks()) {
      Preferences::SetInt(prefs::kScore, target);
      Preferences::Save();
    }
    // The best is stored with the points, once a move; the display counts up to it frame by frame.
    if (!GameController::InTutorialLevel()) StoreBest(target);
  }
  const engine::TweenId countUp = StartCountUp(target);
  while (Score < target) {
    co_await engine::EndOfFrame();
    UpdateScoreText();
  }
  co_await engine::Wait(kDiscardCountUpAfter);
  engine::Tweens::Kill(countUp);
}

void ScoreManager::ResumeGame() {
  _gameFinished = false;
  Preferences::SetInt(prefs::kScore, Score);
  Preferences::Save();
}

int ScoreManager::SettledScore() const { return AddScores(StoredScore(prefs::kScore), _pendingPoints); }

int ScoreManager::SettledBest() const { return std::max(StoredScore(prefs::kHightScore), SettledScore()); }

engine::TweenId ScoreManager::StartCountUp(int target) {
  if (_anim) engine::Tweens::Kill(_anim);  // the newer count-up takes over the display
  _countUpTarget = target;
  engine::Ref<ScoreManager> self(this);
  // A float holds a large score only roughly: the count-up ends on the target itself.
  _anim = engine::Tweens::Value(static_cast<float>(Score), static_cast<float>(target), kCountUpSeconds, [self, target](float v) {
            if (!self) return;
            const long long at = std::llround(static_cast<double>(v));
            self->Score = v >= static_cast<float>(target) ? target : static_cast<int>(std::min<long long>(at, target));
          }).Id();
  return _anim;
}

// The tutorial's points are shown but never stored: the real game starts from nothing.
bool ScoreManager::Banks() const { return !_gameFinished && !GameController::InTutorialLevel(); }

void ScoreManager::NewGame() {
  if (_anim) engine::Tweens::Kill(std::exchange(_anim, 0));  // a count-up of the tutorial ends here
  Score = _countUpTarget = 0;
  _combo = 0;
  Preferences::SetInt(prefs::kScore, 0);
  ShowScore(0);
}

void ScoreManager::UpdateScoreText() {
  if (Score != _shownScore) ShowScore(Score);
  if (!GameController::InTutorialLevel()) ShowBest(Score);
}

void ScoreManager::ShowScore(int score) {
  _shownScore = score;
  SetScoreText(score, _score.Get());
}

void ScoreManager::RaiseBest(int score) {
  StoreBest(score);
  ShowBest(score);
}

void ScoreManager::StoreBest(int score) {
  if (Preferences::GetInt(prefs::kHightScore) >= score) return;
  Preferences::SetInt(prefs::kHightScore, score);
  Preferences::SetInt(prefs::MissionKey(kMissionScore), score);
}

void ScoreManager::ShowBest(int score) {
  if (score <= _shownBest) return;
  _shownBest = score;
  SetScoreText(score, _hightscore.Get());
  if (_achievementCtrl) _achievementCtrl->CheckMission(_achievementCtrl->MissionScore, score, _missionLog.Get());
}

engine::Routine ScoreManager::UpDateScore(std::vector<engine::Ref<CellObj>> list) {
  const std::vector<engine::Ref<CellObj>> cells = std::move(list);
  co_await engine::Wait(kLineFlagsWait);
  const CellObj* first = cells.empty() ? nullptr : cells.front().Get();
  const engine::Color color = first ? first->Color : engine::Color::Clear();
  const Vec3 pos = TakeCompletingCells(cells).Middle();
  const int count = TakeLineCount(_gridData.Get());
  int score = LinePoints(count);
  if (score == 0) {
    _combo = 0;
    co_return;
  }
  ++_combo;
  if (_combo > 1) {
    InstantiateComboEffect(pos, _combo);
    score *= _combo;
  }
  _tutorial.Raise();
  _pendingPoints = AddScores(_pendingPoints, score);
  co_await engine::Wait(kLinePointsWait);

  _pendingPoints -= score;
  StartRoutine(LerpScore(AddScores(Score, score)));
  InstantiateScoreEffect(pos, score, color);
  InstantiateComboCrashEffect(pos, count);
  if (StarCrashCount != 0) {
    if (_changeBtn) _changeBtn->StartRoutine(_changeBtn->UpdateFill(static_cast<float>(StarCrashCount)));
    StarCrashCount = 0;
  }
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlayExplode(count);
    audio->PlayComboAudio(count);
  }
}

void ScoreManager::SetScoreText(int score, Node* parent) {
  if (!parent || !_numberYellow) return;
  if (score < 0) {
    engine::Log::Warning("score " + std::to_string(score) + " cannot be drawn, 0 shown");
    score = 0;
  }
  score = std::min(score, kMaxDrawnScore);
  const std::string digits = std::to_string(score);
  // Digits of a longer number drawn here before are hidden, so a smaller number reads right.
  for (std::size_t i = digits.size(); i < parent->ChildCount(); ++i) parent->Child(i)->SetActive(false);
  float beforeX = 0, beforeWidth = 0;  // the digit to the left
  for (std::size_t i = 0; i < digits.size(); ++i) {
    Node* digit = i < parent->ChildCount() ? parent->Child(i) : world().Instantiate(_numberObj, parent);
    digit->SetActive(true);
    auto* image = digit->GetComponent<engine::ScreenImage>();
    if (image) {
      image->sprite = YellowDigit(digits[i]);
      image->SetNativeSize();
    }
    const float width = image ? image->size.x * digit->localScale.x : 0.f;
    if (i > 0) digit->localPosition = {beforeX + beforeWidth / 2 + width / 2, 0, 0};
    beforeX = digit->localPosition.x, beforeWidth = width;
  }
  if (digits.size() < 2) return;
  const float spread = parent->Child(digits.size() - 1)->WorldPosition().x - parent->Child(0)->WorldPosition().x;
  const float centre = parent->Parent() ? parent->Parent()->WorldPosition().x : 0;
  parent->SetWorldPosition({centre - spread / 2, parent->WorldPosition().y, kDisplayZ});
}

const engine::SpritePtr& ScoreManager::YellowDigit(char digit) {
  if (_digitsFrom != _numberYellow) {
    _digitsFrom = _numberYellow;
    for (std::size_t d = 0; d < _yellowDigits.size(); ++d) _yellowDigits[d] = _numberYellow->Get(std::to_string(d));
  }
  return _yellowDigits[static_cast<std::size_t>(digit - '0')];
}

void ScoreManager::InstantiateScoreEffect(Vec3 pos, int score, engine::Color color) {
  if (!_scoreEffect.IsSet()) return;
  Node* popup = world().Instantiate(_scoreEffect, node(), pos);
  const std::string digits = std::to_string(score);
  if (digits.size() > popup->ChildCount())
    engine::Log::Warning("score pop-up has " + std::to_string(popup->ChildCount()) + " digit slots for " + digits);
  // Stops at the slots the pop-up has, so a longer number loses its last digits.
  for (std::size_t i = 0; i < digits.size() && i < popup->ChildCount(); ++i) {
    Node* slot = popup->Child(i);
    slot->SetActive(true);
    if (auto* sprite = slot->GetComponent<engine::SpriteRenderer>()) {
      sprite->color = color;
      if (_numberWhite) sprite->sprite = _numberWhite->Get(std::string(1, digits[i]));
    }
  }
  world().Destroy(popup, kEffectLife);
}

void ScoreManager::InstantiateComboEffect(Vec3, int combo) {
  if (!_comboEffect.IsSet()) return;
  Node* banner = world().Instantiate(_comboEffect, node());
  // Set in world space, so the banner appears at the same spot wherever this node stands.
  banner->SetWorldPosition(kComboBannerAt);
  if (banner->ChildCount() > 2)
    if (auto* number = banner->Child(2)->GetComponent<engine::SpriteRenderer>())
      number->sprite = _spriteAtlas ? _spriteAtlas->Get(std::to_string(combo)) : nullptr;
  world().Destroy(banner, kEffectLife);
}

void ScoreManager::InstantiateComboCrashEffect(Vec3, int count) {
  if (count <= 1) return;
  if (engine::Camera* camera = engine::Camera::Main())
    if (auto* shake = camera->node()->GetComponent<engine::CameraShake>(); shake && !Setting::ReducedMotion())
      shake->Shake(kShakeSeconds, kShakeStrength);
  if (sdk::GameHelper* device = sdk::GameHelper::Instance()) device->Vibrate(kVibrateMs, kVibrateAmplitude);
  if (!_comboCrashEffect) return;
  _comboCrashEffect->SetActive(true);
  const std::size_t variant = static_cast<std::size_t>(std::min(count - 2, 3));
  if (variant >= _comboCrashEffect->ChildCount()) return;
  // Hidden first, so a variant still playing starts over.
  _comboCrashEffect->Child(variant)->SetActive(false);
  _comboCrashEffect->Child(variant)->SetActive(true);
}

}  // namespace game
