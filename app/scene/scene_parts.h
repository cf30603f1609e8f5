#pragma once
// The parts every screen is built from: a placed child node, and a sprite, a screen image or a text
// on a node.
#include <string>

#include "engine/core/world.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/text_label.h"
#include "engine/scene/node.h"
#include "sdk/localisation/text_mutil.h"

namespace app {

inline engine::Node* AddChild(engine::Node* parent, const std::string& name, engine::Vec3 at = {}, float scale = 1) {
  engine::Node* n = parent->world().CreateNode(name, parent);
  n->localPosition = at;
  n->localScale = {scale, scale, 1};
  return n;
}

inline engine::SpriteRenderer* AddSprite(engine::Node& n, const engine::SpritePtr& sprite, int order,
                                         engine::Color color = engine::Color::White()) {
  auto* r = n.AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  r->color = color;
  return r;
}

// An image in screen units; a null sprite draws a plain rectangle of the colour.
inline engine::ScreenImage* AddImage(engine::Node& n, const engine::SpritePtr& sprite, engine::Vec2 size, int order,
                                     engine::Color color = engine::Color::White()) {
  auto* img = n.AddComponent<engine::ScreenImage>();
  img->sprite = sprite;
  img->size = size;
  img->sortingOrder = order;
  img->color = color;
  return img;
}

// A label with a localisation key follows the language table; `text` is what it shows when the
// table has no entry for the key. Leave the key empty for texts the code rewrites (numbers,
// counters, names).
inline engine::TextLabel* AddLabel(engine::Node& n, const std::string& text, float size, engine::Color color, int order,
                                   bool bold = false, const std::string& key = "") {
  auto* t = n.AddComponent<engine::TextLabel>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->sortingOrder = order;
  t->bold = bold;
  if (!key.empty()) n.AddComponent<sdk::TextMutil>()->key = key;
  return t;
}

}  // namespace app
