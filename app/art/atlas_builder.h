#pragma once
// Packs generated pictures into one texture (rows of sprites, tallest first, with transparent
// padding so filtering never bleeds between neighbours) and names each part in a sprite atlas.
#include <string>
#include <vector>

#include "engine/gfx/sprite.h"

namespace app::art {

// Rows: the one layout the software renderer's pictures are drawn from. Smallest: rows, or the
// pictures on a skyline where that makes the page at least a tenth smaller, for a renderer that
// holds a copy of every pixel of a page (filtering rounds a little differently at moved sprites).
enum class Packing { Rows, Smallest };

class AtlasBuilder {
 public:
  explicit AtlasBuilder(std::string atlasName, Packing packing = Packing::Rows, int maxWidth = 1024, int padding = 2);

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
  Packing packing_;
  int maxWidth_, padding_;
  std::vector<Entry> entries_;
};

}  // namespace app::art
