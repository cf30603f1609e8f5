#pragma once
// Art that a renderer keeping its own copy may let go of once uploaded: the atlas's textures are
// made again, when wanted, by building the atlas anew. Art comes out the same every time it is
// built: the same pixels in the same places.
#include <functional>
#include <string>

#include "engine/gfx/sprite.h"

namespace app::art {

using AtlasBuild = std::function<engine::SpriteAtlasPtr()>;
using PageBuild = std::function<engine::SpriteAtlasPtr(int page)>;

// The image of the texture that `spriteName` lies on, from a fresh build.
std::function<engine::Image()> RemakeOf(AtlasBuild build, std::string spriteName);

// `atlas` (which `build` made), each of its textures made again by `build` when wanted.
engine::SpriteAtlasPtr Remakeable(engine::SpriteAtlasPtr atlas, const AtlasBuild& build);

// The same, its pixels let go of at once: art that the first screens do not show holds no memory
// until it is first drawn, and is made again then.
engine::SpriteAtlasPtr Deferred(engine::SpriteAtlasPtr atlas, const AtlasBuild& build);

// `atlas`'s sprites laid out anew in `pages` textures, page p made by `build(p)`: page 0, what
// the first screens draw, Remakeable; the others Deferred, so that a page the first screens do
// not draw is never uploaded until it is first drawn. For a renderer keeping its own copies.
void Repage(engine::SpriteAtlas& atlas, int pages, const PageBuild& build);

// The same, each texture kept compact (PackedImage) and its pixels let go of at once: art that a
// later moment shows (the combo banner) holds a quarter of its bytes until first drawn, and is
// expanded then in a fraction of the time that building it again takes.
engine::SpriteAtlasPtr Compact(engine::SpriteAtlasPtr atlas);

}  // namespace app::art
