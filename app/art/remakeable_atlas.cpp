#include "app/art/remakeable_atlas.h"

#include <memory>

#include "engine/gfx/packed_image.h"

namespace app::art {

std::function<engine::Image()> RemakeOf(AtlasBuild build, std::string spriteName) {
  return [build = std::move(build), spriteName = std::move(spriteName)] {
    const engine::SpriteAtlasPtr fresh = build();
    const engine::SpritePtr sprite = fresh ? fresh->Get(spriteName) : nullptr;
    return sprite && sprite->texture ? std::move(sprite->texture->image) : engine::Image{};
  };
}

engine::SpriteAtlasPtr Remakeable(engine::SpriteAtlasPtr atlas, const AtlasBuild& build) {
  if (!atlas) return atlas;
  for (const std::string& name : atlas->Names()) {
    const engine::SpritePtr sprite = atlas->Get(name);
    if (sprite->texture && !sprite->texture->remake) sprite->texture->remake = RemakeOf(build, name);
  }
  return atlas;
}

engine::SpriteAtlasPtr Deferred(engine::SpriteAtlasPtr atlas, const AtlasBuild& build) {
  Remakeable(atlas, build);
  if (atlas)
    for (const std::string& name : atlas->Names())
      if (const engine::SpritePtr sprite = atlas->Get(name); sprite->texture) sprite->texture->LetGoOfPixels();
  return atlas;
}

void Repage(engine::SpriteAtlas& atlas, int pages, const PageBuild& build) {
  for (int page = 0; page < pages; ++page) {
    const AtlasBuild pageBuild = [build, page] { return build(page); };
    const engine::SpriteAtlasPtr built = page == 0 ? Remakeable(build(page), pageBuild) : Deferred(build(page), pageBuild);
    if (built)
      for (const std::string& name : built->Names()) atlas.Add(built->Get(name));
  }
}

engine::SpriteAtlasPtr Compact(engine::SpriteAtlasPtr atlas) {
  if (!atlas) return atlas;
  for (const std::string& name : atlas->Names()) {
    const engine::TexturePtr& texture = atlas->Get(name)->texture;
    if (!texture || texture->PixelsLetGo()) continue;  // one page serves many sprites: packed once
    auto packed = std::make_shared<const engine::PackedImage>(texture->image);
    texture->remake = [packed] { return packed->Expand(); };
    texture->LetGoOfPixels();
  }
  return atlas;
}

}  // namespace app::art
