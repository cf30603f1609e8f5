#include "app/scene/change_bar.h"

#include "app/art/art_library.h"
#include "app/art/score_art.h"
#include "app/scene/board_templates.h"
#include "app/scene/scene_parts.h"
#include "app/scene/screen_layout.h"
#include "engine/core/world.h"
#include "engine/gfx/animation.h"
#include "engine/gfx/screen_image.h"
#include "engine/input/button.h"
#include "game/flow/change_btn.h"

namespace app {
namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::Node;
using engine::Vec3;

constexpr float kScale = 0.85f;
constexpr float kBaseScale = 0.8f, kIconScale = 0.5f;

// The halo breathes while the bar is full, asking to be used.
Node* MakeHalo(Node* parent) {
  Node* halo = AddChild(parent, "Effect");
  AddSprite(*halo, art::ScoreSprites()->Get("ring_glow"), layer::kHud - 2);
  auto* anim = halo->AddComponent<engine::Animation>();
  anim->AddClip({"Pulse",
                 1.1f,
                 true,
                 {{"", AnimatedProperty::Alpha, {{0, 0.45f}, {0.55f, 1}, {1.1f, 0.45f}}},
                  {"", AnimatedProperty::ScaleX, {{0, 0.95f}, {0.55f, 1.08f}, {1.1f, 0.95f}}},
                  {"", AnimatedProperty::ScaleY, {{0, 0.95f}, {0.55f, 1.08f}, {1.1f, 0.95f}}}}});
  anim->defaultClip = "Pulse";
  halo->SetActive(false);
  return halo;
}

engine::ScreenImage* MakeRing(Node* parent) {
  AddSprite(*AddChild(parent, "Track"), art::ScoreSprites()->Get("ring_track"), layer::kHud - 1);
  auto* fill = AddChild(parent, "Fill")->AddComponent<engine::ScreenImage>();
  fill->sprite = art::ScoreSprites()->Get("ring_fill");
  // Comes after the sprite is set, since the size is taken from it.
  fill->SetNativeSize();
  fill->fillMethod = engine::FillMethod::Radial360;
  // The ring starts empty; ChangeBtn holds it as Fill.
  fill->fillAmount = 0;
  fill->sortingOrder = layer::kHud;
  return fill;
}

void AddClips(engine::Animation& anim) {
  const auto fade = [](const char* path, float from, float to) {
    return engine::AnimationTrack{path, AnimatedProperty::Alpha, {{0, from}, {0.2f, to}}};
  };
  // The two clips mirror each other between 1 and 0.4 over the same 0.2 s, so either one starts
  // where the other ended. Track and Badge have no track here and keep their strength.
  anim.AddClip({"Disable", 0.2f, false, {fade("Base", 1, 0.4f), fade("Base/Icon", 1, 0.4f), fade("Fill", 1, 0.4f)}});
  anim.AddClip({"Enable", 0.2f, false, {fade("Base", 0.4f, 1), fade("Base/Icon", 0.4f, 1), fade("Fill", 0.4f, 1)}});
  anim.playAutomatically = false;
}

}  // namespace

game::ChangeBtn* MakeChangeBar(Node* topBar) {
  const Art& artwork = GetArt();
  Node* root = AddChild(topBar, "ChangeBtn", {-(ScreenLayout::kDesignWidth / 2 - 0.6f), 0, 0}, kScale);
  auto* btn = root->AddComponent<game::ChangeBtn>();
  auto* button = root->AddComponent<engine::Button>();
  button->size = {1.3f, 1.3f};
  button->sortingOrder = layer::kHud;
  AddClips(*root->AddComponent<engine::Animation>());

  btn->Effect = MakeHalo(root);
  btn->Fill = MakeRing(root);
  Node* base = AddChild(root, "Base", {}, kBaseScale);
  AddSprite(*base, artwork.icons->Get("button_round"), layer::kHud + 1, Color::Rgb(255, 170, 60));
  AddSprite(*AddChild(base, "Icon", {0, 0.02f, 0}, kIconScale / kBaseScale), artwork.icons->Get("change"), layer::kHud + 2);

  Node* badge = AddChild(root, "Badge", {0.46f, 0.44f, 0}, 0.62f);
  AddSprite(*badge, art::ScoreSprites()->Get("badge"), layer::kHud + 3);
  btn->ChangeCountText = AddLabel(*AddChild(badge, "Count", {0, -0.02f, 0}), "0", 0.34f, Color::White(), layer::kHud + 4, true);
  badge->SetActive(false);
  btn->_bgChangeCount = badge;
  return btn;
}

}  // namespace app
