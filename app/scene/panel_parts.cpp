#include "app/scene/panel_parts.h"

#include "app/art/art_library.h"
#include "app/scene/dialog_motion.h"
#include "app/scene/panel_clips.h"
#include "app/scene/panel_digit_layer.h"
#include "app/scene/panel_fit.h"
#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "engine/gfx/animation.h"
#include "engine/gfx/screen_image.h"
#include "engine/input/clickable.h"
#include "game/flow/even_anim.h"

namespace app::panel {

using engine::AnimatedProperty;
using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kIconShare = 0.62f;  // of a round button's diameter

}  // namespace

Panel MakePanel(engine::World& w, Node* parent, const std::string& name, Vec2 cardSize, int order) {
  Node* root = w.CreateNode(name, parent);
  root->AddComponent<engine::ModalOverlay>()->sortingOrder = order;
  Node* dimmer = AddChild(root, "Dimmer");
  auto* dim = AddImage(*dimmer, nullptr, {1, 1}, order, DialogMotion::kDim);
  Node* frame = AddChild(root, "Frame");
  Node* card = AddChild(frame, "Card");
  AddImage(*AddChild(card, "Backdrop"), GetArt().icons->Get("panel"), cardSize, order + kCard);

  auto* fit = root->AddComponent<PanelFit>();
  fit->dimmer = dim;
  fit->frame = frame;
  fit->cardSize = cardSize;
  root->AddComponent<PanelClips>();  // before the animation: it sets the clips the animation plays
  auto* anim = root->AddComponent<engine::Animation>();
  PanelClips::Set(*anim, false);
  auto* events = root->AddComponent<game::EvenAnim>();
  engine::Ref<engine::Animation> animRef(anim);
  engine::Ref<game::EvenAnim> eventsRef(events);
  anim->onFinished.Bind(anim, [animRef, eventsRef] {
    if (animRef->Current() == "FadeOut" && eventsRef) eventsRef->Hide();
  });
  root->SetActive(false);
  return {root, card};
}

engine::Button* MakeRectButton(Node* parent, const std::string& name, Vec3 at, Vec2 size, Color tint,
                               const engine::SpritePtr& icon, const std::string& caption, const std::string& key, int order) {
  Node* n = AddChild(parent, name, at);
  AddImage(*n, GetArt().icons->Get("button_rect"), size, order, tint);
  const float iconSize = size.y * 0.7f;
  // Offsets follow the height, so the icon keeps its place at the left end whatever the width. For
  // 3.3 by 0.8 the icon is 0.56 wide and centred at -1.65 + 0.496 = -1.154.
  AddImage(*AddChild(n, "Icon", {-size.x / 2 + size.y * 0.62f, size.y * 0.03f, 0}), icon, {iconSize, iconSize}, order + 1);
  // The caption moves right by a quarter of the height to make room for the icon: 0.2 for a height
  // of 0.8, with a font size of 0.32.
  AddLabel(*AddChild(n, "Caption", {size.y * 0.25f, size.y * 0.02f, 0}), caption, size.y * 0.4f, Color::White(), order + 1, true,
           key);
  auto* button = n->AddComponent<engine::Button>();
  button->size = size;
  button->sortingOrder = order + 1;
  return button;
}

engine::Button* MakeRoundButton(Node* parent, const std::string& name, Vec3 at, float diameter, Color tint,
                                const engine::SpritePtr& icon, int order, engine::ScreenImage** iconOut) {
  Node* n = AddChild(parent, name, at);
  AddImage(*n, GetArt().icons->Get("button_round"), {diameter, diameter}, order, tint);
  const float iconSize = diameter * kIconShare;
  engine::ScreenImage* img = AddImage(*AddChild(n, "Icon", {0, diameter * 0.02f, 0}), icon, {iconSize, iconSize}, order + 1);
  // The image exists even when `icon` is null, so a caller can pass no sprite and set one later
  // through this pointer.
  if (iconOut) *iconOut = img;
  auto* button = n->AddComponent<engine::Button>();
  button->size = {diameter, diameter};
  button->sortingOrder = order + 1;
  return button;
}

Node* MakeDigits(Node* parent, const std::string& name, float y, float scale, int order) {
  // The anchor holds the position and the inner node the scale. The inner node is returned, so a
  // digit offset of 1 under it measures `scale` card units.
  Node* anchor = AddChild(parent, name, {0, y, 0});
  Node* digits = AddChild(anchor, "Digits");
  digits->localScale = {scale, scale, 1};
  digits->AddComponent<PanelDigitLayer>()->sortingOrder = order;
  return digits;
}

Node* MakeScoreHeading(Node* card, const std::string& title, const std::string& keyPrefix, float scoreScale, int order,
                       float top) {
  const int text = order + kContent;
  MakeCaption(card, "Title", {0, top, 0}, title, keyPrefix + "_title", 0.46f, kTitle, text);
  MakeCaption(card, "ScoreCaption", {0, top - 0.56f, 0}, "SCORE", keyPrefix + "_score", 0.26f, kSubtle, text);
  return MakeDigits(card, "Score", top - 1.1f, scoreScale, order + kDigits);
}

Node* MakeCaption(Node* parent, const std::string& name, Vec3 at, const std::string& text, const std::string& key, float size,
                  Color color, int order, bool bold) {
  Node* n = AddChild(parent, name, at);
  AddLabel(*n, text, size, color, order, bold, key);
  return n;
}

}  // namespace app::panel
