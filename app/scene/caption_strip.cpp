#include "app/scene/caption_strip.h"

#include <algorithm>
#include <cmath>

#include "app/scene/board_templates.h"
#include "app/scene/scene_parts.h"

namespace app {
namespace {

using engine::Color;

constexpr int kCaptionOrder = layer::kHud + 20;
const Color kPlate = Color::Rgb(12, 16, 40).WithAlpha(0.74f);
constexpr engine::Vec2 kPlateSize{8.1f, 0.62f};  // a little wider than the longest line

engine::Image PlateImage() {
  const int w = static_cast<int>(kPlateSize.x * 100), h = static_cast<int>(kPlateSize.y * 100);
  const float radius = h / 2.f;
  engine::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = std::max(0.f, std::abs(x + 0.5f - w / 2.f) - (w / 2.f - radius));
      const float dy = y + 0.5f - radius;
      const float inside = radius - std::sqrt(dx * dx + dy * dy);  // pixels inside the edge
      std::uint8_t* px = img.At(x, y);
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<std::uint8_t>(std::clamp(inside / 3.f, 0.f, 1.f) * 255);  // a soft 3-pixel edge
    }
  return img;
}

// Drawn at its own size (100 pixels a unit), so its ends stay round. Shown only in some modes: its
// pixels are made when first drawn.
const engine::SpritePtr& PlateSprite() {
  static const engine::SpritePtr sprite = [] {
    engine::SpritePtr plate = engine::MakeSprite("caption_plate", PlateImage(), 100);
    plate->texture->remake = PlateImage;
    plate->texture->LetGoOfPixels();
    return plate;
  }();
  return sprite;
}

}  // namespace

CaptionStrip MakeCaptionStrip(engine::Node* board, const std::string& name, const std::string& text, const std::string& key) {
  // Never wider than the board.
  engine::Node* n = AddChild(board, name, {3.5f, 8.12f, 0});
  engine::TextLabel* label = AddLabel(*n, text, 0.44f, Color::White(), kCaptionOrder, true, key);
  label->maxWidth = 7.8f;
  engine::ScreenImage* plate =
      AddImage(*AddChild(n, "Plate", {0, 0.02f, 0}), PlateSprite(), kPlateSize, kCaptionOrder - 1, kPlate);
  return {n, label, plate};
}

}  // namespace app
