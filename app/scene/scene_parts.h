#pragma once
// The two parts every screen is built from: a sprite and a text on a node.
#include <string>

#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/text_label.h"
#include "engine/scene/node.h"
#include "sdk/localisation/text_mutil.h"

namespace app {

inline engine::SpriteRenderer* AddSprite(engine::Node& n, const engine::SpritePtr& sprite, int order,
                                         engine::Color color = engine::Color::White()) {
  auto* r = n.AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  r->color = color;
  return r;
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
