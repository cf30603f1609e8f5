#include "app/scene/score_display.h"

#include <array>
#include <string>

#include "app/art/art_library.h"
#include "app/art/score_art.h"
#include "app/scene/board_templates.h"
#include "app/scene/scene_parts.h"
#include "app/scene/score_effects.h"
#include "engine/core/world.h"
#include "engine/gfx/animation.h"
#include "engine/gfx/screen_image.h"
#include "game/board/grid_data.h"
#include "game/flow/score_manager.h"

namespace app {
namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::Node;
using engine::Vec3;

constexpr int kDigits = layer::kHud + 1;
// Effects use orders from here up to kEffects + 5, in front of the top bar's digits at kDigits.
constexpr int kEffects = layer::kHud + 10;  // over the board and the clearing
constexpr std::size_t kPopupDigitSlots = 7;
constexpr Vec3 kPraiseAt{3.5f, 4.4f, 0};  // board cells

engine::Template NumberTemplate() {
  return {"Number", [](Node& root) { root.AddComponent<engine::ScreenImage>()->sortingOrder = kDigits; }};
}

// Digit slots "0" ... hidden until the score manager fills them in.
engine::Template ScorePopupTemplate() {
  return {"ScoreEffect", [](Node& root) {
            // ScorePopup takes over this zero scale when it starts and grows the node to the 1.3
            // set below.
            root.localScale = {0, 0, 1};
            root.AddComponent<ScorePopup>()->scale = 1.3f;
            for (std::size_t i = 0; i < kPopupDigitSlots; ++i) {
              // Slots are laid out in child order when the pop-up starts, so sprites must be set
              // and slots activated before then. A slot left inactive takes no width.
              Node* slot = root.world().CreateNode(std::to_string(i), &root);
              AddSprite(*slot, nullptr, kEffects + 2);
              slot->SetActive(false);
            }
          }};
}

// Child 0 the ribbon, 1 the word, 2 the combo number.
engine::Template ComboBannerTemplate() {
  return {"ComboEffect", [](Node& root) {
            // With the default pop of 0.3 seconds the banner runs 0.3 + 0.5 + 0.3 = 1.1 seconds.
            // hideWhenDone stays false, so the flash leaves the node active though faded out.
            auto* flash = root.AddComponent<EffectFlash>();
            flash->popFrom = 0.3f;
            flash->hold = 0.5f;
            flash->fadeSeconds = 0.3f;
            AddSprite(*AddChild(&root, "Ribbon", {0.3f, 0, 0}, 1.1f), art::ScoreSprites()->Get("ribbon"), kEffects);
            AddLabel(*AddChild(&root, "Word", {-0.45f, -0.02f, 0}), "COMBO", 0.62f, Color::Rgb(255, 244, 214), kEffects + 1, true,
                     "score_combo");
            // Starts without a sprite; whoever shows the banner has to supply the number.
            AddSprite(*AddChild(&root, "Number", {1.45f, 0.03f, 0}, 1.05f), nullptr, kEffects + 2);
          }};
}

struct Praise {
  const char* text;
  const char* key;
  Color colour;
};

Node* MakePraise(Node* parent, std::size_t index, const Praise& p) {
  Node* n = AddChild(parent, std::to_string(index));
  auto* burst = AddChild(n, "Burst", {}, 2.6f);
  AddSprite(*burst, art::ScoreSprites()->Get("burst"), kEffects + 3, p.colour.WithAlpha(0.55f));
  auto* spin = burst->AddComponent<engine::Animation>();
  // A full turn ends at the angle it began with, so the loop shows no jump.
  spin->AddClip({"Spin", 4, true, {{"", AnimatedProperty::Rotation, {{0, 0}, {4, -360}}}}});
  spin->defaultClip = "Spin";
  // Shadow and text share the fallback and the key, so a translation changes both alike.
  AddLabel(*AddChild(n, "Shadow", {0.05f, -0.08f, 0}), p.text, 1.05f, Color::Rgb(20, 10, 40).WithAlpha(0.7f), kEffects + 4, true,
           p.key);
  AddLabel(*AddChild(n, "Text"), p.text, 1.05f, p.colour, kEffects + 5, true, p.key);
  auto* flash = n->AddComponent<EffectFlash>();
  flash->popFrom = 0.4f;
  flash->hold = 0.6f;
  flash->fadeSeconds = 0.3f;
  // After 0.3 + 0.6 + 0.3 = 1.2 seconds the variant deactivates itself, and activating it again
  // replays the flash from OnEnable.
  flash->hideWhenDone = true;
  n->SetActive(false);
  return n;
}

// Variants for 2, 3, 4 and 5 or more lines, each hiding itself when it has played.
Node* MakeComboCrashEffect(Node* board) {
  static const std::array<Praise, 4> kPraise = {{{"Good!", "score_good", Color::Rgb(120, 230, 120)},
                                                 {"Great!", "score_great", Color::Rgb(90, 200, 255)},
                                                 {"Perfect!", "score_perfect", Color::Rgb(255, 200, 60)},
                                                 {"Incredible!", "score_incredible", Color::Rgb(255, 110, 190)}}};
  Node* effect = AddChild(board, "ComboCrashEffect", kPraiseAt);
  // The child index follows the array: 2 lines match child 0, 3 lines child 1, and 5 or more child
  // 3.
  for (std::size_t i = 0; i < kPraise.size(); ++i) MakePraise(effect, i, kPraise[i]);
  // The parent is hidden as well as its variants, so both must be active for a praise to show. A
  // finished flash hides only its variant.
  effect->SetActive(false);
  return effect;
}

// The score large in the middle; the best score small above it, under a crown.
void MakeTopDigits(Node* topBar, game::ScoreManager& score) {
  // The holder keeps place and scale, so the inner node handed to the score manager starts at the
  // origin with scale 1.
  score._score = AddChild(AddChild(topBar, "ScoreHolder", {0, -0.5f, 0}, 1.1f), "Score");
  score._hightscore = AddChild(AddChild(topBar, "BestHolder", {0, 0.14f, 0}, 0.5f), "HightScore");
  AddSprite(*AddChild(topBar, "Crown", {0, 0.52f, 0}, 0.36f), GetArt().icons->Get("crown"), kDigits, Color::Rgb(255, 206, 64));
}

}  // namespace

game::ScoreManager* MakeScoreDisplay(Node* board, Node* topBar) {
  const Art& art = GetArt();
  auto* score = AddChild(board, "ScoreManager")->AddComponent<game::ScoreManager>();
  score->_numberObj = NumberTemplate();
  score->_numberYellow = art.digitsYellow;
  score->_numberWhite = art.digitsWhite;
  score->_spriteAtlas = art.combo;
  score->_scoreEffect = ScorePopupTemplate();
  score->_comboEffect = ComboBannerTemplate();
  score->_comboCrashEffect = MakeComboCrashEffect(board);
  MakeTopDigits(topBar, *score);
  return score;
}

}  // namespace app
