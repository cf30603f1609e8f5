/*
 * Draws dragged blocks at the held order and ties the drag controller to the game. Each frame
 * DragLayer first lowers the sprites that have left its node and then raises those that have
 * arrived. MakeDragLayer links the controller to the scene's parts, sends slot presses to
 * GetPointDown, and exchanges events with the game controller: touch on and off one way, the
 * end-of-game check the other.
 */
#include "app/scene/drag_layer.h"

#include <algorithm>

#include "app/scene/board_templates.h"
#include "engine/core/world.h"
#include "engine/input/clickable.h"
#include "game/board/block_move_controller.h"
#include "game/board/block_spawner.h"
#include "game/board/grid_data.h"
#include "game/flow/change_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/prepare_button.h"
#include "game/flow/score_manager.h"

namespace app {

using engine::Node;

void DragLayer::OnFrame() {
  // Set every frame so that the tolerance follows the layer's world scale when the board is
  // resized.
  if (controller) controller->_blockSize = kToleranceOfSpacing * node()->WorldScale().x;
  // What left the layer (put down or sent back) is drawn at its own order again.
  std::erase_if(raised_, [this](const engine::Ref<engine::SpriteRenderer>& r) {
    if (r && r->node()->IsDescendantOf(node())) return false;
    // Goes back to kBlock whatever order it had before, so sprites passing through the layer
    // should belong there.
    if (r) r->sortingOrder = layer::kBlock;
    return true;
  });
  std::vector<engine::SpriteRenderer*> held;
  node()->GetComponentsInChildren(held, true);
  for (engine::SpriteRenderer* r : held) {
    // Skipping what is already raised keeps raised_ free of duplicates.
    if (r->sortingOrder == layer::kHeld) continue;
    r->sortingOrder = layer::kHeld;
    raised_.emplace_back(r);
  }
}

game::BlockMoveController* MakeDragLayer(engine::World& w, Node* root, const DragScene& scene) {
  auto* controller = w.CreateNode("BlockMoveController", root)->AddComponent<game::BlockMoveController>();
  Node* layer = w.CreateNode("BlockMoveParent", scene.board);
  layer->AddComponent<DragLayer>()->controller = controller;  // steps after the controller
  controller->_blockMoveParent = layer;
  controller->_blockSpawner = scene.spawner;
  controller->_scoreManager = scene.score;
  controller->_changeController = scene.change;
  controller->_gridData = scene.grid;

  if (scene.spawner)
    for (const auto& ref : scene.spawner->_prepareButtons) {
      game::UI::PrepareButton* slot = ref.Get();
      auto* area = slot ? slot->node()->GetComponent<engine::Clickable>() : nullptr;
      // Takes the press, while change mode uses the click of the same area, so one slot serves
      // both.
      if (area) area->onPress.Bind(controller, [controller, slot] { controller->GetPointDown(slot); });
    }
  if (game::GameController* gc = scene.gameController) {
    gc->_checkTocuch.Bind(controller, [controller] { controller->SetTouchBool(true); });
    gc->_setNoTouch.Bind(controller, [controller] { controller->SetTouchBool(false); });
    controller->_checkEndGame.Bind(gc, [gc] { gc->CheckEndGame(); });
  }
  return controller;
}

}  // namespace app
