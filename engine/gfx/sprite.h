#pragma once
// A sprite is a rectangle of a texture with a pivot and a pixels-per-unit scale; an atlas finds
// sprites by name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/image.h"

namespace engine {

struct RectI {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Sprite {
  std::string name;
  TexturePtr texture;
  RectI rect;              // in texture pixels, y down
  RectI opaque;            // of rect, from its top-left: the largest part wholly opaque (empty: none known)
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left
  float pixelsPerUnit = 100;

  Vec2 SizeInUnits() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite covering a whole image of its own.
SpritePtr MakeSprite(const std::string& name, Image image, float pixelsPerUnit = 100);

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name = {}) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  void Add(SpritePtr sprite) { sprites_[sprite->name] = std::move(sprite); }
  // None when the atlas has no sprite of that name.
  SpritePtr Get(const std::string& spriteName) const;
  std::size_t Count() const { return sprites_.size(); }
  std::vector<std::string> Names() const;

 private:
  std::string name_;
  std::map<std::string, SpritePtr> sprites_;
};

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

}  // namespace engine
