#include "game/flow/game_wiring.h"

#include <string>

#include "engine/core/log.h"
#include "engine/gfx/animation.h"
#include "engine/input/button.h"
#include "engine/input/clickable.h"
#include "game/board/block_move_controller.h"
#include "game/board/block_spawner.h"
#include "game/board/grid_data.h"
#include "game/board/grid_manager.h"
#include "game/flow/change_btn.h"
#include "game/flow/change_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/prepare_button.h"
#include "game/flow/score_manager.h"
#include "game/flow/second_chance_controller.h"
#include "game/missions/achievement_ctrl.h"
#include "game/missions/mission_log.h"

namespace game {
namespace {

void WireBoard(const GameObjects& g) {
  if (GameController* c = g.controller) {
    c->_gridData = g.grid;
    c->_blockSpawner = g.spawner;
    if (g.spawner) c->_prepareBlock = g.spawner->_prepareButtons;
    c->_gridManager = g.builder;
    c->_scoreManager = g.score;
    c->_blockMoveController = g.drag;
    c->_changeBtn = g.changeBtn;
  }
  if (GridManager* b = g.builder) {
    b->_gridData = g.grid;
    b->_gameController = g.controller;
    b->_blockSpawner = g.spawner;
  }
  if (g.spawner && g.controller) g.spawner->_checkEndgame.Bind(g.controller, [c = g.controller] { c->CheckEndGame(); });
}

// A press on a slot picks its piece up; the game controller opens and closes input, and the drag
// asks for the end-of-game test after each move. The drag's _disableTutorial and _crashBlock stay
// without a listener: nothing on this screen needs them.
void WireDrag(const GameObjects& g) {
  BlockMoveController* drag = g.drag;
  if (!drag) return;
  drag->_blockSpawner = g.spawner;
  drag->_scoreManager = g.score;
  drag->_changeController = g.change;
  drag->_gridData = g.grid;
  if (g.spawner)
    for (const auto& ref : g.spawner->_prepareButtons) {
      UI::PrepareButton* slot = ref.Get();
      auto* area = slot ? slot->node()->GetComponent<engine::Clickable>() : nullptr;
      if (area) area->onPress.Bind(drag, [drag, slot] { drag->GetPointDown(slot); });
    }
  if (GameController* c = g.controller) {
    c->_checkTocuch.Bind(drag, [drag] { drag->SetTouchBool(true); });
    c->_setNoTouch.Bind(drag, [drag] { drag->SetTouchBool(false); });
    drag->_checkEndGame.Bind(c, [c] { c->CheckEndGame(); });
  }
}

void WireScores(const GameObjects& g) {
  if (ScoreManager* s = g.score) {
    s->_gridData = g.grid;
    s->_changeBtn = g.changeBtn;
    s->_achievementCtrl = g.missions;
    s->_missionLog = g.missionLog;
    if (g.controller) s->_tutorial.Bind(g.controller, [c = g.controller] { c->ShowTutorial(); });
  }
  if (ChangeBtn* b = g.changeBtn) {
    b->_achievementCtrl = g.missions;
    b->_missionLog = g.missionLog;
  }
  if (AchievementCtrl* m = g.missions) m->_blockSpawner = g.spawner;
}

// In change mode a tap on a slot with a piece opens the chooser for it; the arrows go meanwhile.
void BindSlotTap(UI::PrepareButton& slot, BlockSpawner& spawner, ChangeController& change) {
  auto* area = slot.node()->GetComponent<engine::Clickable>();
  if (!area) {
    engine::Log::Error("tray slot " + std::to_string(slot.PrepareCount) + " has no hit area; it cannot open the chooser");
    return;
  }
  area->onClick.Bind(
      &change, [slot = engine::Ref<UI::PrepareButton>(&slot), spawner = engine::Ref(&spawner), change = engine::Ref(&change)] {
        if (!slot || !spawner || !change || !change->IsChange) return;
        spawner->ShowChange(slot.Get());
        if (slot->ChangeObj && slot->ChangeObj->ActiveSelf()) change->DisableArrow();
      });
}

// The change button presses Change(), dims with its "Disable" clip in change mode and comes back
// once the spawner has swapped a piece.
void WireChangeButton(ChangeController& change, ChangeBtn& button, BlockSpawner* spawner) {
  change._changeBtn = &button;
  change._bgChangeCount = button._bgChangeCount;
  change.ChangebtnAnim = button.node()->GetComponent<engine::Animation>();
  if (spawner) spawner->_changeBtn = button.node();
  if (auto* press = button.node()->GetComponent<engine::Button>())
    press->onClick.Bind(&change, [c = engine::Ref(&change)] {
      if (c) c->Change();
    });
  else
    engine::Log::Error("the change button has no button; Change() cannot be reached");
}

void WireChange(const GameObjects& g) {
  ChangeController* change = g.change;
  if (!change) return;
  change->_blockSpawner = g.spawner;
  change->_gameController = g.controller;
  change->_achievementCtrl = g.missions;
  change->_missionLog = g.missionLog;
  if (g.spawner) {
    g.spawner->_changeController = change;
    for (const auto& slot : g.spawner->_prepareButtons)
      if (slot) BindSlotTap(*slot, *g.spawner, *change);
  }
  if (g.changeBtn) WireChangeButton(*change, *g.changeBtn, g.spawner);
  // A lost game closes the tray to change mode as well as to drags.
  if (g.controller) g.controller->_setNoTouch.Bind(change, [change] { change->EndChangeMode(); });
}

void WireSecondChance(const GameObjects& g) {
  SecondChanceController* second = g.secondChance;
  if (!second) return;
  second->_gridData = g.grid;
  second->_scoreManager = g.score;
  if (GameController* c = g.controller) {
    second->_checkEndGame.Bind(c, [c] { c->ContinueAfterSecondChance(); });
    second->_actonEndGame.Bind(c, [c] { c->ActionNoAds(); });
  }
}

}  // namespace

void WireGame(const GameObjects& game) {
  WireBoard(game);
  WireDrag(game);
  WireScores(game);
  WireChange(game);
  WireSecondChance(game);
}

}  // namespace game
