#include "app/scene/panel_pause.h"

#include "app/art/art_library.h"
#include "app/art/panel_art.h"
#include "app/scene/board_templates.h"
#include "app/scene/panel_parts.h"
#include "app/scene/screen_layout.h"
#include "engine/core/world.h"
#include "game/flow/even_anim.h"
#include "game/flow/pause.h"
#include "game/flow/score_manager.h"
#include "game/flow/setting.h"
#include "sdk/cloud/consent_helper.h"

namespace app {

using engine::Color;
using engine::Node;

namespace {

constexpr engine::Vec2 kCard{4.9f, 5.8f};
constexpr int kOrder = panel::kPauseOrder;
constexpr Color kSwitch = Color::Rgb(80, 112, 230);

// The two switches side by side, each with its caption.
void MakeSwitches(Node* card, float y) {
  const Art& art = GetArt();
  const int text = kOrder + panel::kContent;
  auto* setting = card->AddComponent<game::Setting>();
  setting->_sounceSprite = {art.icons->Get("sound_off"), art.icons->Get("sound_on")};
  setting->_musicSprite = {art.icons->Get("music_off"), art.icons->Get("music_on")};
  engine::Ref<game::Setting> self(setting);
  constexpr float kGap = 0.8f, kRound = 0.85f;
  engine::ScreenImage* icon = nullptr;
  panel::MakeRoundButton(card, "Sounce", {-kGap, y, 0}, kRound, kSwitch, nullptr, text, &icon)
      ->onClick.Bind(setting, [self] { self->SettingSounce(); });
  setting->_sounceImg = icon;
  panel::MakeRoundButton(card, "Music", {kGap, y, 0}, kRound, kSwitch, nullptr, text, &icon)
      ->onClick.Bind(setting, [self] { self->SettingMusic(); });
  setting->_musicImg = icon;
  panel::MakeCaption(card, "SounceCaption", {-kGap, y - 0.62f, 0}, "Sound", "setting_sound", 0.22f, panel::kSubtle, text, false);
  panel::MakeCaption(card, "MusicCaption", {kGap, y - 0.62f, 0}, "Music", "setting_music", 0.22f, panel::kSubtle, text, false);
}

// In the card's top corner: reopens the privacy choices over the panel.
void MakePrivacyButton(Node* card) {
  constexpr engine::Vec3 kAt{-1.64f, 2.08f, 0};
  const int text = kOrder + panel::kContent;
  panel::MakeRoundButton(card, "Privacy", kAt, 0.78f, Color::Rgb(96, 104, 170), art::PanelIcons()->Get("privacy"), text)
      ->onClick.Bind(card, [] {
        if (sdk::ConsentHelper* consent = sdk::ConsentHelper::Instance()) consent->reopen();
      });
  panel::MakeCaption(card, "PrivacyCaption", {kAt.x, kAt.y - 0.5f, 0}, "Privacy", "pause_privacy", 0.17f, panel::kSubtle, text,
                     false);
}

}  // namespace

game::UI::Pause* MakePausePanel(engine::World& w, Node* parent, game::ScoreManager* scores) {
  const Art& art = GetArt();
  const panel::Panel p = panel::MakePanel(w, parent, "Pause", kCard, kOrder);
  Node* card = p.card;
  auto* pause = p.root->AddComponent<game::UI::Pause>();
  pause->_scoreManager = scores;

  const int text = kOrder + panel::kContent;
  pause->_scoreParent = panel::MakeScoreHeading(card, "Paused", "pause", 1.05f, kOrder);
  MakeSwitches(card, -0.02f);
  MakePrivacyButton(card);

  engine::Ref<game::EvenAnim> events(p.root->GetComponent<game::EvenAnim>());
  panel::MakeRectButton(card, "Resume", {0, -1.22f, 0}, {3.3f, 0.74f}, panel::kGo, art::PanelIcons()->Get("resume"), "Resume",
                        "pause_resume", text)
      ->onClick.Bind(p.root, [events] { events->FadeOut(); });
  engine::Ref<game::UI::Pause> self(pause);
  panel::MakeRectButton(card, "Restart", {0, -2.0f, 0}, {3.3f, 0.74f}, Color::Rgb(255, 150, 50), art.icons->Get("restart"),
                        "Restart", "pause_restart", text)
      ->onClick.Bind(pause, [self] { self->Restart(); });
  return pause;
}

void MakePauseButton(Node* topBar, game::UI::Pause* pause) {
  constexpr float kRound = 0.78f;
  const float x = ScreenLayout::kDesignWidth / 2 - 0.55f;
  engine::Ref<Node> panelRoot(pause->node());
  panel::MakeRoundButton(topBar, "PauseButton", {x, 0, 0}, kRound, Color::Rgb(96, 104, 170), GetArt().icons->Get("pause"), layer::kHud)
      ->onClick.Bind(pause, [panelRoot] { panelRoot->SetActive(true); });
}

}  // namespace app
