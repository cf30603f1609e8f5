/*
 * Applies a colour or stars to the blocks of one piece, passing over children without a sprite
 * renderer and references that give null.
 */
#include "game/board/block_controller.h"

#include "engine/core/log.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/node.h"
#include "game/board/block_obj.h"

namespace game {

void BlockController::SetChildColor(engine::Color cl) {
  for (std::size_t i = 0; i < node()->ChildCount(); ++i)
    if (auto* r = node()->Child(i)->GetComponent<engine::SpriteRenderer>()) r->color = cl;
}

void BlockController::SetStar(bool check) {
  // With `check` true, blocks not marked as stars get one too.
  for (const auto& ref : ListBlockStar)
    if (BlockObj* b = ref.Get(); b && (b->Model.IsStar || check)) b->ActiveStar();
}

void BlockController::ShowRewardBtn() { engine::Log::Error("có bomb"); }

}  // namespace game
