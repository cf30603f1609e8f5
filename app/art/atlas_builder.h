#pragma once
// Packs generated pictures into one texture (rows of sprites, tallest first, with transparent
// padding so filtering never bleeds between neighbours) and names each part in a sprite atlas.
#include <string>
#include <vector>

#include "engine/gfx/sprite.h"

namespace app::art {

class AtlasBuilder {
 public:
  explicit AtlasBuilder(std::string atlasName, int maxWidth = 1024, int padding = 2);

  void Add(std::string spriteName, engine::Image image, float pixelsPerUnit, engine::Vec2 pivot = {0.5f, 0.5f});
  engine::SpriteAtlasPtr Build();

 private:
  struct Entry {
    std::string name;
    engine::Image image;
    float pixelsPerUnit;
    engine::Vec2 pivot;
  };
  std::string name_;
  int maxWidth_, padding_;
  std::vector<Entry> entries_;
};

}  // namespace app::art
