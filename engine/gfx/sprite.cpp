#include "engine/gfx/sprite.h"

#include "engine/gfx/opaque_interior.h"

namespace engine {

SpritePtr MakeSprite(const std::string& name, Image image, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->rect = {0, 0, image.width, image.height};
  s->opaque = OpaqueInterior(image, s->rect);
  s->pixelsPerUnit = pixelsPerUnit;
  s->texture = MakeTexture(std::move(image));
  return s;
}

SpritePtr SpriteAtlas::Get(const std::string& spriteName) const {
  auto it = sprites_.find(spriteName);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> out;
  // The map iterates by key, so the names come out sorted.
  for (const auto& [name, _] : sprites_) out.push_back(name);
  return out;
}

}  // namespace engine
