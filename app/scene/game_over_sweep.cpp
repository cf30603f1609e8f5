#include "app/scene/game_over_sweep.h"

#include <algorithm>

#include "app/scene/board_templates.h"
#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "engine/input/clickable.h"

namespace app {
namespace {

// Grey by luminance, a little darker and cooler than the block, its shading and edge kept.
engine::SpritePtr Greyed(const engine::Sprite& block) {
  const engine::Image& atlas = block.texture->Pixels();
  engine::Image img(block.rect.w, block.rect.h);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* src = atlas.At(block.rect.x + x, block.rect.y + y);
      std::uint8_t* dst = img.At(x, y);
      const float lum = 0.3f * src[0] + 0.59f * src[1] + 0.11f * src[2];
      const float grey = 40 + lum * 0.55f;
      dst[0] = static_cast<std::uint8_t>(std::min(255.f, grey));
      dst[1] = static_cast<std::uint8_t>(std::min(255.f, grey + 4));
      dst[2] = static_cast<std::uint8_t>(std::min(255.f, grey + 14));
      dst[3] = src[3];
    }
  auto sprite = std::make_shared<engine::Sprite>(block);
  sprite->name = "grey_cover";
  sprite->rect = {0, 0, img.width, img.height};
  sprite->texture = engine::MakeTexture(std::move(img));
  return sprite;
}

}  // namespace

engine::Template GreyCoverTemplate(const engine::Sprite& block) {
  return {"GreyCover", [sprite = Greyed(block)](engine::Node& root) { AddSprite(root, sprite, layer::kBlock + 1); }};
}

engine::Node* MakeSweepOverlay(engine::World& w, engine::Node* parent) {
  engine::Node* overlay = w.CreateNode("GameOverSweepOverlay", parent);
  overlay->AddComponent<engine::ModalOverlay>()->sortingOrder = layer::kHud + 30;
  overlay->SetActive(false);
  return overlay;
}

}  // namespace app
