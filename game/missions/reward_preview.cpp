/*
 * Changes the given piece in place, block by block and then on the piece itself, so callers must
 * pass an instance of their own.
 */
#include "game/missions/reward_preview.h"

#include "engine/gfx/animation.h"
#include "engine/gfx/renderer2d.h"
#include "engine/scene/node.h"
#include "game/board/block_controller.h"

namespace game {

void ShowAsPreview(engine::Node& piece, int sortingOrder) {
  for (std::size_t i = 0; i < piece.ChildCount(); ++i) {
    engine::Node* block = piece.Child(i);
    if (block->ChildCount() > 0) block->Child(0)->SetActive(false);  // its star
    std::vector<engine::Renderer2D*> renderers;
    block->GetComponentsInChildren(renderers, true);
    for (engine::Renderer2D* r : renderers) r->sortingOrder = sortingOrder;
  }
  // Both components are optional; a piece without them just keeps the changes made to its blocks.
  if (auto* c = piece.GetComponent<BlockController>()) c->SetStar(false);
  if (auto* anim = piece.GetComponent<engine::Animation>()) anim->SetEnabled(false);
}

}  // namespace game
