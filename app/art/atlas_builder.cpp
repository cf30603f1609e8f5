#include "app/art/atlas_builder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/gfx/opaque_interior.h"

namespace app::art {

AtlasBuilder::AtlasBuilder(std::string atlasName, Packing packing, int maxWidth, int padding)
    : name_(std::move(atlasName)), packing_(packing), maxWidth_(maxWidth), padding_(padding) {}

void AtlasBuilder::Add(std::string spriteName, engine::Image image, float pixelsPerUnit, engine::Vec2 pivot) {
  entries_.push_back({std::move(spriteName), std::move(image), pixelsPerUnit, pivot});
}

namespace {

struct Layout {
  std::vector<engine::RectI> rects;  // in the order of the pictures
  int width = 0, height = 0;
  long Area() const { return static_cast<long>(width) * height; }
};

// Rows left to right, a new row when the next picture does not fit.
Layout Shelves(const std::vector<const engine::Image*>& images, int maxWidth, int padding) {
  Layout out;
  int x = padding, y = padding, rowHeight = 0;
  for (const engine::Image* img : images) {
    if (x + img->width + padding > maxWidth && x > padding) x = padding, y += rowHeight + padding, rowHeight = 0;
    out.rects.push_back({x, y, img->width, img->height});
    x += img->width + padding;
    out.width = std::max(out.width, x);
    rowHeight = std::max(rowHeight, img->height);
  }
  out.height = y + rowHeight + padding;
  return out;
}

// Each picture where its top lies highest (leftmost of equals) on the skyline of those placed
// before it, in a page `width` wide; none when one is wider than that.
std::optional<Layout> Skyline(const std::vector<const engine::Image*>& images, int width, int padding) {
  struct Step {
    int x, y, w;  // the ground from x to x + w lies at y
  };
  std::vector<Step> sky = {{padding, padding, width - padding}};
  Layout out;
  for (const engine::Image* img : images) {
    const int w = img->width + padding, h = img->height + padding;
    std::size_t best = sky.size();
    int bestY = 0;
    for (std::size_t i = 0; i < sky.size(); ++i) {
      if (sky[i].x + w > width) break;
      int y = 0;
      for (std::size_t j = i; j < sky.size() && sky[j].x < sky[i].x + w; ++j) y = std::max(y, sky[j].y);
      if (best == sky.size() || y < bestY) best = i, bestY = y;
    }
    if (best == sky.size()) return std::nullopt;
    const int x = sky[best].x, right = x + w;
    out.rects.push_back({x, bestY, img->width, img->height});
    out.width = std::max(out.width, right);
    out.height = std::max(out.height, bestY + h);
    // The new step covers [x, right): steps under it go, one reaching past it is cut back.
    std::size_t end = best;
    while (end < sky.size() && sky[end].x + sky[end].w <= right) ++end;
    if (end < sky.size() && sky[end].x < right) sky[end].w -= right - sky[end].x, sky[end].x = right;
    sky.erase(sky.begin() + static_cast<std::ptrdiff_t>(best), sky.begin() + static_cast<std::ptrdiff_t>(end));
    sky.insert(sky.begin() + static_cast<std::ptrdiff_t>(best), Step{x, bestY + h, w});
  }
  return out;
}

// The smallest skyline of a width up to `maxWidth`, where it is at least a tenth smaller than `rows`.
Layout Smallest(const std::vector<const engine::Image*>& images, int maxWidth, int padding, const Layout& rows) {
  Layout best = rows;
  int widest = 1;
  for (const engine::Image* img : images) widest = std::max(widest, img->width + 2 * padding);
  constexpr int kWidthStep = 8;
  for (int width = widest; width <= maxWidth; width += kWidthStep)
    if (std::optional<Layout> sky = Skyline(images, width, padding); sky && sky->Area() < best.Area()) best = std::move(*sky);
  return best.Area() * 10 <= rows.Area() * 9 ? best : rows;
}

}  // namespace

engine::SpriteAtlasPtr AtlasBuilder::Build() {
  std::vector<Entry*> order;
  for (Entry& e : entries_) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->image.height > b->image.height; });

  std::vector<const engine::Image*> images;
  for (const Entry* e : order) images.push_back(&e->image);
  const Layout rows = Shelves(images, maxWidth_, padding_);
  const Layout layout = packing_ == Packing::Smallest ? Smallest(images, maxWidth_, padding_, rows) : rows;
  const std::vector<engine::RectI>& rects = layout.rects;
  engine::Image page(std::max(layout.width, 1), layout.height);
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
