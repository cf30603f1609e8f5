#include "app/scene/drag_layer.h"

#include <algorithm>

#include "app/scene/board_templates.h"
#include "engine/core/world.h"
#include "game/board/block_move_controller.h"

namespace app {

using engine::Node;

void DragLayer::OnFrame() {
  if (controller) controller->_blockSize = kToleranceOfSpacing * node()->WorldScale().x;
  // What is in the layer changes only with the scene's tree: the walk runs only then.
  if (const std::uint64_t version = world().TreeVersion(); version != treeSeen_) {
    treeSeen_ = version;
    // What left the layer (put down or sent back) is drawn at its own order again.
    std::erase_if(raised_, [this](const engine::Ref<engine::SpriteRenderer>& r) {
      if (r && r->node()->IsDescendantOf(node())) return false;
      if (r) r->sortingOrder = layer::kBlock;
      return true;
    });
    std::vector<engine::SpriteRenderer*> held;
    node()->GetComponentsInChildren(held, true);
    held_.assign(held.begin(), held.end());
  }
  for (const engine::Ref<engine::SpriteRenderer>& ref : held_) {
    engine::SpriteRenderer* r = ref.Get();
    if (!r || r->sortingOrder == layer::kHeld) continue;
    r->sortingOrder = layer::kHeld;
    raised_.emplace_back(r);
  }
}

game::BlockMoveController* MakeDragLayer(engine::World& w, Node* root, Node* board) {
  auto* controller = w.CreateNode("BlockMoveController", root)->AddComponent<game::BlockMoveController>();
  Node* layer = w.CreateNode("BlockMoveParent", board);
  layer->AddComponent<DragLayer>()->controller = controller;  // steps after the controller
  controller->_blockMoveParent = layer;
  return controller;
}

}  // namespace app
