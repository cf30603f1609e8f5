#include "app/scene/tutorial_masks.h"

#include <algorithm>
#include <cmath>

#include "app/scene/board_templates.h"
#include "app/scene/scene_parts.h"
#include "app/scene/tutorial_caption.h"
#include "engine/core/world.h"
#include "engine/input/clickable.h"

namespace app {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec3;

constexpr int kVeilOrder = layer::kHud + 10;
constexpr int kCaptionOrder = layer::kHud + 20;
const Color kVeil = Color::Rgb(6, 8, 18).WithAlpha(0.72f);
const Color kPlate = Color::Rgb(12, 16, 40).WithAlpha(0.74f);
constexpr engine::Vec2 kPlateSize{8.1f, 0.62f};  // a little wider than the longest line

const engine::SpritePtr& SolidSprite() {
  static const engine::SpritePtr sprite = [] {
    engine::Image img(4, 4);
    for (auto& byte : img.pixels) byte = 255;
    return engine::MakeSprite("solid", std::move(img), 4);  // one world unit square
  }();
  return sprite;
}

Node* MakeVeil(engine::World& w, Node* parent, const std::string& name, Vec3 centre, engine::Vec2 size) {
  Node* veil = w.CreateNode(name, parent);
  veil->localPosition = centre;
  veil->localScale = {size.x, size.y, 1};
  AddSprite(*veil, SolidSprite(), kVeilOrder, kVeil);
  auto* swallow = veil->AddComponent<engine::Clickable>();
  swallow->sortingOrder = kVeilOrder;
  veil->SetActive(false);
  return veil;
}

// A soft pill the caption sits on, so it reads over whatever the top of the screen shows; drawn
// at its own size (100 pixels a unit), so its ends stay round.
const engine::SpritePtr& PlateSprite() {
  static const engine::SpritePtr sprite = [] {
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
    return engine::MakeSprite("caption_plate", std::move(img), 100);
  }();
  return sprite;
}

}  // namespace

std::vector<engine::Ref<Node>> MakeTutorialMasks(engine::World& w, Node* board, Node* tray) {
  // In board units (one cell each): the board's top edge is at 7.5; the veil runs far above it,
  // whatever the screen's height.
  Node* top = MakeVeil(w, board, "TutorialMaskTop", {3.5f, 7.75f + 10, 0}, {40, 20});
  // In tray units: the slots are 1.85 apart around the middle one.
  Node* left = MakeVeil(w, tray, "TutorialMaskLeft", {-1.85f, 0, 0}, {1.75f, 2.1f});
  Node* right = MakeVeil(w, tray, "TutorialMaskRight", {1.85f, 0, 0}, {1.75f, 2.1f});
  return {top, left, right};
}

void MakeTutorialCaption(engine::World& w, Node* board, game::UI::PrepareButton* stageSlot) {
  // In the strip between the score and the board's frame, never wider than the board.
  Node* n = w.CreateNode("TutorialCaption", board);
  n->localPosition = {3.5f, 8.12f, 0};
  auto* label = AddLabel(*n, "", 0.44f, Color::White(), kCaptionOrder, true);
  label->maxWidth = 7.8f;
  label->SetVisible(false);
  engine::ScreenImage* plate =
      AddImage(*AddChild(n, "Plate", {0, 0.02f, 0}), PlateSprite(), kPlateSize, kCaptionOrder - 1, kPlate);
  plate->SetVisible(false);
  auto* caption = n->AddComponent<TutorialCaption>();
  caption->label = label;
  caption->plate = plate;
  caption->translation = n->AddComponent<sdk::TextMutil>();
  caption->stageSlot = stageSlot;
}

}  // namespace app
