#pragma once
// What the game's panels are built from: a hidden, modal panel whose card pops in over a dimmed
// screen (clip "FadeIn", played whenever it is shown) and out again (clip "FadeOut", after which
// it hides itself), buttons with an icon or a caption, and a parent for score digits.
#include <string>

#include "engine/core/math.h"
#include "engine/gfx/sprite.h"
#include "engine/input/button.h"
#include "engine/scene/node.h"

namespace engine {
class ScreenImage;
class World;
}  // namespace engine

namespace app::panel {

// Each panel draws from its order up: dimmer, card, content, captions and icons, digits.
inline constexpr int kPauseOrder = 120;
inline constexpr int kGameOverOrder = 140;
inline constexpr int kCard = 1, kContent = 2, kCaption = 3, kDigits = 4;

inline constexpr engine::Color kTitle = engine::Color::Rgb(255, 214, 90);
inline constexpr engine::Color kSubtle = engine::Color::Rgb(190, 198, 235);
inline constexpr engine::Color kGo = engine::Color::Rgb(60, 190, 110);

struct Panel {
  engine::Node* root;  // carries the panel's components; hidden until shown
  engine::Node* card;  // the content, in card units around its centre
};

Panel MakePanel(engine::World& w, engine::Node* parent, const std::string& name, engine::Vec2 cardSize, int order);

// A pill with an icon on its left and a caption; `key` is the caption's localisation key.
engine::Button* MakeRectButton(engine::Node* parent, const std::string& name, engine::Vec3 at, engine::Vec2 size,
                               engine::Color tint, const engine::SpritePtr& icon, const std::string& caption,
                               const std::string& key, int order);

// A round button with an icon; the icon's image is returned through iconOut when asked.
engine::Button* MakeRoundButton(engine::Node* parent, const std::string& name, engine::Vec3 at, float diameter,
                                engine::Color tint, const engine::SpritePtr& icon, int order,
                                engine::ScreenImage** iconOut = nullptr);

// The parent of a number's digits, centred on x 0 of `parent` at height y.
engine::Node* MakeDigits(engine::Node* parent, const std::string& name, float y, float scale, int order);

// What a panel with a score opens with: its title, and under it the caption "SCORE" over the
// score's digits, whose parent is returned. The keys are `keyPrefix` + "_title" and "_score";
// `top` is the title's height on the card.
engine::Node* MakeScoreHeading(engine::Node* card, const std::string& title, const std::string& keyPrefix, float scoreScale,
                               int order, float top = 1.98f);

// A fixed text with its localisation key.
engine::Node* MakeCaption(engine::Node* parent, const std::string& name, engine::Vec3 at, const std::string& text,
                          const std::string& key, float size, engine::Color color, int order, bool bold = true);

}  // namespace app::panel
