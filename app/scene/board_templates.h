#pragma once
// The board's templates: cells (six parts of their own), board blocks, the board container, and
// pieces made from their shapes. Their look comes from the block and board atlases.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "game/board/piece_shape.h"

namespace game {
class GridData;
}

namespace app {

// Sorting orders of the board layers, back to front.
namespace layer {
inline constexpr int kBackground = -100;
inline constexpr int kBoardPanel = -50;
inline constexpr int kCell = -10;
inline constexpr int kHint = -5;
inline constexpr int kBlock = 0;
inline constexpr int kEffect = 10;
inline constexpr int kTray = 20;
inline constexpr int kMask = 30;
inline constexpr int kHud = 60;
inline constexpr int kPointer = 90;
// The held piece follows the finger anywhere: above the whole game screen, the score, the
// tutorial's veils and its pointer; only the modal panels (110 and up) are above it.
inline constexpr int kHeld = 100;
}  // namespace layer

// Tray units between the centres of two slots (the middle slot at 0).
inline constexpr float kSlotSpacing = 1.85f;

struct BoardArt {
  engine::SpriteAtlasPtr blocks;
  engine::SpriteAtlasPtr board;
};

engine::Template CellTemplate(const BoardArt& art);
// Blocks take their sprites from the grid's block atlas.
engine::Template BoardBlockTemplate(const BoardArt& art, engine::Ref<game::GridData> grid);
engine::Template BoardContainerTemplate();
engine::Template PieceTemplate(const game::PieceShape& shape, const BoardArt& art, engine::Ref<game::GridData> grid);
// The star that flies off a cleared star block into `target` (the change button): a gold star
// with a glow and a sparkling trail.
engine::Template StarTemplate(const engine::SpriteAtlasPtr& effects, engine::Ref<engine::Node> target);

// The shapes of a resource folder ("Brixel/Block GamePlay"), by the names given; a shape that
// cannot be read is logged and skipped.
std::vector<game::PieceShape> LoadPieceShapes(const std::string& folder, const std::vector<std::string>& names);

}  // namespace app
