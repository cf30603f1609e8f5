#pragma once
// The pieces the change and second-chance panels are built from: lines of text, the modal dim,
// the dialog with its card and title, and buttons (a tinted base, an optional icon and a label)
// that click.
#include <string>
#include <vector>

#include "engine/gfx/sprite.h"
#include "engine/gfx/text_label.h"
#include "engine/input/button.h"
#include "engine/scene/node.h"

namespace app {
class DialogMotion;
}

namespace app::change_ui {

// Lines of text, each centred, one under the other from `at` down; the keys of the lines are `key`
// followed by "_1", "_2", ...
void AddCentredLines(engine::Node* parent, const std::string& name, engine::Vec3 at, const std::vector<std::string>& lines,
                     float size, engine::Color color, int order, const std::string& key);

// The modal dim, a layer far larger than any screen that blocks every press below `order`.
engine::Node* ModalBackdrop(engine::Node* dialog, int order);

struct DialogLook {
  engine::Vec3 cardAt;
  engine::Vec2 cardSize;
  std::string title;
  std::string key;  // localisation key of the title
  float titleY;     // on the card
};

struct Dialog {
  engine::Node* root;  // hidden until shown
  engine::Node* backdrop;
  engine::Node* card;
  engine::TextLabel* title;
};

// A dialog under `parent`: a modal backdrop at `order`, and over it the card (the panel art) with
// its title.
Dialog MakeDialog(engine::Node* parent, const std::string& name, const DialogLook& look, int order);

// The dialog's coming and going; added once its other components are on it.
DialogMotion* AddDialogMotion(const Dialog& dialog);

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
engine::Button* MakeButton(engine::Node* parent, const std::string& name, engine::Vec3 at, const ButtonLook& look, int order);

}  // namespace app::change_ui
