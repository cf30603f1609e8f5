#include "app/scene/panel_game_over.h"

#include "app/art/art_library.h"
#include "app/art/panel_art.h"
#include "app/scene/panel_parts.h"
#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "engine/gfx/animation.h"
#include "engine/gfx/screen_image.h"
#include "game/flow/game_over.h"
#include "game/flow/rating.h"
#include "game/flow/score_manager.h"

namespace app {

using engine::AnimatedProperty;
using engine::Color;
using engine::Node;

namespace {

constexpr engine::Vec2 kCard{4.9f, 5.8f};
constexpr int kOrder = panel::kGameOverOrder;

// The crown over the best score, swaying gently while the panel is up.
void MakeCrown(Node* card, engine::Vec3 at) {
  Node* crown = AddChild(card, "Crown", at);
  AddImage(*crown, GetArt().icons->Get("crown"), {0.5f, 0.5f}, kOrder + panel::kContent, panel::kTitle);
  auto* anim = crown->AddComponent<engine::Animation>();
  // The first and last keys are both -6, so the loop restarts without a jump; the swing reaches 6
  // halfway, at 1.2 of 2.4 seconds.
  anim->AddClip({"Sway", 2.4f, true, {{"", AnimatedProperty::Rotation, {{0, -6}, {1.2f, 6}, {2.4f, -6}}}}});
  anim->defaultClip = "Sway";
}

}  // namespace

Node* MakeGameOverPanel(engine::World& w, Node* parent, game::ScoreManager* scores) {
  const Art& art = GetArt();
  const panel::Panel p = panel::MakePanel(w, parent, "GameOver", kCard, kOrder);
  Node* card = p.card;
  auto* gameOver = p.root->AddComponent<game::UI::GameOver>();
  gameOver->_scoreManager = scores;

  const int text = kOrder + panel::kContent;
  gameOver->_scoreParent = panel::MakeScoreHeading(card, "Game over", "gameover", 1.15f, kOrder);
  MakeCrown(card, {-0.42f, 0.14f, 0});
  panel::MakeCaption(card, "BestCaption", {0.2f, 0.1f, 0}, "BEST", "gameover_best", 0.26f, panel::kTitle, text);
  gameOver->_hightscoreParent = panel::MakeDigits(card, "Best", -0.42f, 0.65f, kOrder + panel::kDigits);

  engine::Ref<game::UI::GameOver> self(gameOver);
  panel::MakeRectButton(card, "Restart", {0, -1.2f, 0}, {3.3f, 0.8f}, panel::kGo, art.icons->Get("restart"), "Play again",
                        "gameover_play_again", text)
      ->onClick.Bind(gameOver, [self] { self->Restart(); });
  constexpr float kRowY = -2.0f, kGap = 1.2f, kRound = 0.72f;
  panel::MakeRoundButton(card, "LeadBoard", {-kGap, kRowY, 0}, kRound, Color::Rgb(74, 108, 255), art.icons->Get("leaderboard"),
                         text)
      ->onClick.Bind(gameOver, [self] { self->LeadBoard(); });
  engine::Button* rate =
      panel::MakeRoundButton(card, "Rate", {0, kRowY, 0}, kRound, Color::Rgb(255, 178, 40), art.icons->Get("rate"), text);
  rate->node()->AddComponent<game::Rating>();
  rate->onClick.Bind(gameOver, [self] { self->Rating(); });
  panel::MakeRoundButton(card, "Share", {kGap, kRowY, 0}, kRound, Color::Rgb(181, 108, 255), art::PanelIcons()->Get("share"),
                         text)
      ->onClick.Bind(gameOver, [self] { self->Share(); });
  return p.root;
}

}  // namespace app
