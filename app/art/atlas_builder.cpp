#include "app/art/atlas_builder.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/gfx/opaque_interior.h"

namespace app::art {

AtlasBuilder::AtlasBuilder(std::string atlasName, int maxWidth, int padding)
    : name_(std::move(atlasName)), maxWidth_(maxWidth), padding_(padding) {}

void AtlasBuilder::Add(std::string spriteName, engine::Image image, float pixelsPerUnit, engine::Vec2 pivot) {
  entries_.push_back({std::move(spriteName), std::move(image), pixelsPerUnit, pivot});
}

engine::SpriteAtlasPtr AtlasBuilder::Build() {
  std::vector<Entry*> order;
  for (Entry& e : entries_) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->image.height > b->image.height; });

  // Shelf packing: left to right, a new row when the next picture does not fit.
  std::vector<engine::RectI> rects(order.size());
  int x = padding_, y = padding_, rowHeight = 0, width = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const engine::Image& img = order[i]->image;
    if (x + img.width + padding_ > maxWidth_ && x > padding_) x = padding_, y += rowHeight + padding_, rowHeight = 0;
    rects[i] = {x, y, img.width, img.height};
    x += img.width + padding_;
    width = std::max(width, x);
    rowHeight = std::max(rowHeight, img.height);
  }
  engine::Image page(std::max(width, 1), y + rowHeight + padding_);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const engine::Image& img = order[i]->image;
    for (int row = 0; row < img.height; ++row)
      std::memcpy(page.At(rects[i].x, rects[i].y + row), img.At(0, row), static_cast<std::size_t>(img.width) * 4);
  }

  auto atlas = std::make_shared<engine::SpriteAtlas>(name_);
  const engine::TexturePtr texture = engine::MakeTexture(std::move(page));
  for (std::size_t i = 0; i < order.size(); ++i) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = order[i]->name;
    s->texture = texture;
    s->rect = rects[i];
    s->opaque = engine::OpaqueInterior(order[i]->image, {0, 0, rects[i].w, rects[i].h});
    s->pivot = order[i]->pivot;
    s->pixelsPerUnit = order[i]->pixelsPerUnit;
    atlas->Add(std::move(s));
  }
  entries_.clear();
  return atlas;
}

}  // namespace app::art
