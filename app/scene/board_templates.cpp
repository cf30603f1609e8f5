#include "app/scene/board_templates.h"

#include <map>
#include <string>

#include "app/scene/scene_parts.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/animation.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/store/resources.h"
#include "game/board/block_controller.h"
#include "game/board/block_model.h"
#include "game/board/block_obj.h"
#include "game/board/cell_obj.h"
#include "game/board/grid_data.h"
#include "game/flow/star_movement.h"

namespace app {

using engine::AnimatedProperty;
using engine::Node;

namespace {

// Bursts of the clearing effect: a spray of shards and, on its first child, a soft glow.
void AddCrashEffect(Node& effect) {
  auto* shards = effect.AddComponent<engine::ParticleSystem>();
  shards->burstCount = 14;
  shards->startLifetime = 0.55f;
  shards->startSpeedMin = 1.2f, shards->startSpeedMax = 3.6f;
  shards->startSizeMin = 0.12f, shards->startSizeMax = 0.3f;
  shards->gravity = 6;
  shards->shapeRadius = 0.35f;
  shards->sortingOrder = layer::kEffect;
  Node* glow = effect.world().CreateNode("Glow", &effect);
  auto* soft = glow->AddComponent<engine::ParticleSystem>();
  soft->burstCount = 3;
  // Shorter than the shards' 0.55 s, so the glow is gone while shards still fly.
  soft->startLifetime = 0.35f;
  soft->startSpeedMin = 0.1f, soft->startSpeedMax = 0.4f;
  soft->startSizeMin = 0.9f, soft->startSizeMax = 1.3f;
  soft->sizeOverLifetimeEnd = 1.6f;
  soft->sortingOrder = layer::kEffect;
}

// A block pops in when it is built and bursts when it is cleared. Every block gets a copy of
// the same clips, built once: a tray's pieces and a board's blocks are made again and again.
void AddBlockClips(engine::Animation& anim) {
  static const std::map<std::string, engine::AnimationClip> clips{
      {"Appear",
       {"Appear",
        0.22f,
        false,
        {{"", AnimatedProperty::ScaleX, {{0, 0.2f}, {0.14f, 1.08f}, {0.22f, 1}}},
         {"", AnimatedProperty::ScaleY, {{0, 0.2f}, {0.14f, 1.08f}, {0.22f, 1}}}}}},
      {"CrashAnim",
       {"CrashAnim",
        0.25f,
        false,
        {{"", AnimatedProperty::ScaleX, {{0, 1}, {0.08f, 1.15f}, {0.25f, 0.3f}}},
         {"", AnimatedProperty::ScaleY, {{0, 1}, {0.08f, 1.15f}, {0.25f, 0.3f}}},
         {"", AnimatedProperty::Alpha, {{0, 1}, {0.12f, 1}, {0.25f, 0}}}}}}};
  for (const auto& [name, clip] : clips) anim.clips[name] = clip;
  anim.defaultClip = "Appear";
  anim.playAutomatically = false;  // the block plays it when it is built on the board
}

// Colour 3 gives "kc_3", or "kc_3_2" with a star; the block atlas must use the same names.
std::string BlockSpriteName(int color, bool star) { return "kc_" + std::to_string(color) + (star ? "_2" : ""); }

// One block of a piece or of the board.
Node* MakeBlock(Node& parent, const BoardArt& art, const engine::Ref<game::GridData>& grid, int color, bool star, int effect) {
  Node* n = parent.world().CreateNode("Block", &parent);
  AddSprite(*n, art.blocks->Get(BlockSpriteName(color, star)), layer::kBlock);
  AddBlockClips(*n->AddComponent<engine::Animation>());
  auto* b = n->AddComponent<game::BlockObj>();
  b->_gridData = grid;
  b->Model.BlockColor = color;
  b->Model.IsStar = star;
  b->_countEffect = effect;
  return n;
}

}  // namespace

engine::Template CellTemplate(const BoardArt& art) {
  return {"Cell", [art](Node& root) {
            engine::World& w = root.world();
            auto* cell = root.AddComponent<game::CellObj>();
            // The effect, hint and help nodes start inactive, and only the slot shows. By layer
            // the slot is at -10, hint and help at -5 and blocks at 0, so a hint covers the empty
            // slot but stays under a block.
            Node* effect = w.CreateNode("CrashEffect", &root);
            AddCrashEffect(*effect);
            effect->SetActive(false);
            Node* hint = w.CreateNode("Hint", &root);
            auto* hintSprite = AddSprite(*hint, art.board->Get("hint"), layer::kHint, engine::Color::White().WithAlpha(0.55f));
            hint->SetActive(false);
            Node* help = w.CreateNode("Help", &root);
            AddSprite(*help, art.board->Get("line_preview"), layer::kHint);
            help->SetActive(false);
            Node* slot = w.CreateNode("Slot", &root);
            AddSprite(*slot, art.board->Get("cell"), layer::kCell);
            w.CreateNode("Shine", &root);
            w.CreateNode("Anchor", &root);
            // CellObj gets the hint as its sprite and the other two as nodes.
            cell->_crashEffect = effect;
            cell->_hintSprite = hintSprite;
            cell->_helpObj = help;
          }};
}

engine::Template BoardBlockTemplate(const BoardArt& art, engine::Ref<game::GridData> grid) {
  return {"BoardBlock", [art, grid](Node& root) {
            AddSprite(root, art.blocks->Get("kc_0"), layer::kBlock);
            AddBlockClips(*root.AddComponent<engine::Animation>());
            auto* block = root.AddComponent<game::BlockObj>();
            block->_gridData = grid;
            block->_countEffect = 7;
          }};
}

engine::Template BoardContainerTemplate() {
  // The closure adds nothing: the container starts as a bare root node.
  return {"Board", [](Node&) {}};
}

engine::Template PieceTemplate(const game::PieceShape& shape, const BoardArt& art, engine::Ref<game::GridData> grid) {
  return {shape.name, [shape, art, grid](Node& root) {
            auto* piece = root.AddComponent<game::BlockController>();
            piece->bombState = shape.bombState;
            // The piece sits centred on its origin's place; offsets keep the shape.
            const float cx = shape.CentreX(), cy = shape.CentreY();
            for (const auto& b : shape.blocks) {
              Node* n = MakeBlock(root, art, grid, b.color, b.isStar, b.effect);
              n->localPosition = {b.x - cx, b.y - cy, 0};
              n->localScale = {game::kTrayBlockScale, game::kTrayBlockScale, 1};
              piece->IndexX.push_back(b.x);
              piece->IndexY.push_back(b.y);
              if (b.star || b.isStar) piece->ListBlockStar.push_back(n->GetComponent<game::BlockObj>());
            }
          }};
}

engine::Template StarTemplate(const engine::SpriteAtlasPtr& effects, engine::Ref<Node> target) {
  // The target's position is read when a star is built, not when the template is made, so a later
  // layout change counts. With an empty target, endPos keeps the x and y it had from StarMovement.
  return {"Star", [effects, target](Node& root) {
            engine::World& w = root.world();
            // It fades and grows in as it starts its flight.
            root.localScale = {0.4f, 0.4f, 1};
            // The star is at order 65, its glow at 64 and the trail at 63, so the star is drawn
            // over both.
            AddSprite(root, effects->Get("star"), layer::kHud + 5, engine::Color::White().WithAlpha(0));
            Node* glow = w.CreateNode("Glow", &root);
            glow->localScale = {1.6f, 1.6f, 1};
            AddSprite(*glow, effects->Get("sparkle"), layer::kHud + 4, engine::Color::Rgb(255, 226, 120).WithAlpha(0.7f));
            Node* trail = w.CreateNode("Trail", &root);
            auto* sparks = trail->AddComponent<engine::ParticleSystem>();
            sparks->sprite = effects->Get("spark");
            sparks->startColor = engine::Color::Rgb(255, 214, 90);
            // At 45 a second and 0.35 s of life, about 16 sparks are alive at once.
            sparks->emissionRate = 45;
            sparks->startLifetime = 0.35f;
            sparks->startSpeedMin = 0.05f, sparks->startSpeedMax = 0.4f;
            sparks->startSizeMin = 0.1f, sparks->startSizeMax = 0.22f;
            sparks->shapeRadius = 0.12f;
            sparks->sortingOrder = layer::kHud + 3;
            auto* flight = root.AddComponent<game::StarMovement>();
            // It flies into its target wherever the layout has put it.
            if (target) flight->endPos = target->WorldPosition();
            // Only the target's x and y count; the flight ends at z 0 whatever depth the target
            // has.
            flight->endPos.z = 0;
          }};
}

// The result keeps the order of names but closes up over a bad one: if the second of three fails,
// the third lands at index 1. Do not look shapes up by their place in names.
std::vector<game::PieceShape> LoadPieceShapes(const std::string& folder, const std::vector<std::string>& names) {
  std::vector<game::PieceShape> shapes;
  for (const auto& name : names) {
    // A fresh shape for each name, so a failed parse leaves nothing behind for the next.
    game::PieceShape shape;
    std::string error;
    const std::string text = engine::Resources::LoadText(folder + "/" + name);
    if (game::ParsePieceShape(text, shape, error))
      shapes.push_back(std::move(shape));
    else
      engine::Log::Error("piece " + folder + "/" + name + " is unusable (" + error + "); left out");
  }
  return shapes;
}

}  // namespace app
