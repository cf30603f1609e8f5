#include "app/scene/panel_game_over.h"

#include "app/art/art_library.h"
#include "app/art/panel_art.h"
#include "app/scene/panel_parts.h"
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
void MakeCrown(engine::World& w, Node* card, engine::Vec3 at) {
  Node* crown = w.CreateNode("Crown", card);
  crown->localPosition = at;
  auto* img = crown->AddComponent<engine::ScreenImage>();
  img->sprite = GetArt().icons->Get("crown");
  img->size = {0.5f, 0.5f};
  img->color = panel::kTitle;
  img->sortingOrder = kOrder + panel::kContent;
  auto* anim = crown->AddComponent<engine::Animation>();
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
  panel::MakeCaption(w, card, "Title", {0, 1.98f, 0}, "Game over", "gameover_title", 0.46f, panel::kTitle, text);
  panel::MakeCaption(w, card, "ScoreCaption", {0, 1.42f, 0}, "SCORE", "gameover_score", 0.26f, panel::kSubtle, text);
  gameOver->_scoreParent = panel::MakeDigits(w, card, "Score", 0.88f, 1.15f, kOrder + panel::kDigits);
  MakeCrown(w, card, {-0.42f, 0.14f, 0});
  panel::MakeCaption(w, card, "BestCaption", {0.2f, 0.1f, 0}, "BEST", "gameover_best", 0.26f, panel::kTitle, text);
  gameOver->_hightscoreParent = panel::MakeDigits(w, card, "Best", -0.42f, 0.65f, kOrder + panel::kDigits);

  engine::Ref<game::UI::GameOver> self(gameOver);
  panel::MakeRectButton(w, card, "Restart", {0, -1.2f, 0}, {3.3f, 0.8f}, panel::kGo, art.icons->Get("restart"), "Play again",
                        "gameover_play_again", text)
      ->onClick.Bind(gameOver, [self] { self->Restart(); });
  constexpr float kRowY = -2.0f, kGap = 1.2f, kRound = 0.72f;
  panel::MakeRoundButton(w, card, "LeadBoard", {-kGap, kRowY, 0}, kRound, Color::Rgb(74, 108, 255), art.icons->Get("leaderboard"), text)
      ->onClick.Bind(gameOver, [self] { self->LeadBoard(); });
  engine::Button* rate = panel::MakeRoundButton(w, card, "Rate", {0, kRowY, 0}, kRound, Color::Rgb(255, 178, 40), art.icons->Get("rate"), text);
  rate->node()->AddComponent<game::Rating>();
  rate->onClick.Bind(gameOver, [self] { self->Rating(); });
  panel::MakeRoundButton(w, card, "Share", {kGap, kRowY, 0}, kRound, Color::Rgb(181, 108, 255), art::PanelIcons()->Get("share"), text)
      ->onClick.Bind(gameOver, [self] { self->Share(); });
  return p.root;
}

}  // namespace app
