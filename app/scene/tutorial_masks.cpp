#include "app/scene/tutorial_masks.h"

#include "app/scene/board_templates.h"
#include "app/scene/caption_strip.h"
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
const Color kVeil = Color::Rgb(6, 8, 18).WithAlpha(0.72f);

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

}  // namespace

std::vector<engine::Ref<Node>> MakeTutorialMasks(engine::World& w, Node* board, Node* tray) {
  // In board units (one cell each): the board's top edge is at 7.5; the veil runs far above it,
  // whatever the screen's height.
  Node* top = MakeVeil(w, board, "TutorialMaskTop", {3.5f, 7.75f + 10, 0}, {40, 20});
  // In tray units: over the slots either side of the middle one.
  Node* left = MakeVeil(w, tray, "TutorialMaskLeft", {-kSlotSpacing, 0, 0}, {1.75f, 2.1f});
  Node* right = MakeVeil(w, tray, "TutorialMaskRight", {kSlotSpacing, 0, 0}, {1.75f, 2.1f});
  return {top, left, right};
}

void MakeTutorialCaption(Node* board, game::UI::PrepareButton* stageSlot) {
  const CaptionStrip strip = MakeCaptionStrip(board, "TutorialCaption", "", "");
  strip.label->SetVisible(false);
  strip.plate->SetVisible(false);
  auto* caption = strip.node->AddComponent<TutorialCaption>();
  caption->label = strip.label;
  caption->plate = strip.plate;
  caption->translation = strip.node->AddComponent<sdk::TextMutil>();
  caption->stageSlot = stageSlot;
}

}  // namespace app
