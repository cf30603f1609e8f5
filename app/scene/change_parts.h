#pragma once
// The pieces the change and second-chance panels are built from: child nodes, stretched images,
// the dimmed modal backdrop, and buttons (a tinted base, an optional icon and a label) that click.
#include <string>
#include <vector>

#include "engine/gfx/screen_image.h"
#include "engine/gfx/sprite.h"
#include "engine/input/button.h"
#include "engine/scene/node.h"

namespace app::change_ui {

engine::Node* Child(engine::Node* parent, const std::string& name, engine::Vec3 at = {});

engine::ScreenImage* Image(engine::Node& n, const engine::SpritePtr& sprite, engine::Vec2 size, engine::Color color,
                           int order);

// Lines of text, each centred, one under the other from `at` down; the keys of the lines are `key`
// followed by "_1", "_2", ...
void AddCentredLines(engine::Node* parent, const std::string& name, engine::Vec3 at, const std::vector<std::string>& lines,
                     float size, engine::Color color, int order, const std::string& key);

// A dimmed layer far larger than any screen that blocks every press below `order`.
engine::Node* ModalBackdrop(engine::Node* dialog, int order, float alpha);

struct ButtonLook {
  engine::SpritePtr base;
  engine::Vec2 size;
  engine::Color tint;
  engine::SpritePtr icon;  // optional, at the left of the label (or centred without one)
  std::string label;       // optional
  std::string key;         // localisation key of the label
  float labelSize = 0.28f;
};

// A button whose hit area covers its base; its parts draw at `order` and just above.
engine::Button* MakeButton(engine::Node* parent, const std::string& name, engine::Vec3 at, const ButtonLook& look,
                           int order);

}  // namespace app::change_ui
