#include "app/scene/panel_pause.h"

#include <array>
#include <string>

#include "app/art/art_library.h"
#include "app/art/panel_art.h"
#include "app/scene/board_templates.h"
#include "app/scene/language_chooser.h"
#include "app/scene/panel_parts.h"
#include "app/scene/screen_layout.h"
#include "engine/core/world.h"
#include "engine/gfx/text_label.h"
#include "game/flow/even_anim.h"
#include "game/flow/pause.h"
#include "game/flow/score_manager.h"
#include "game/flow/setting.h"
#include "sdk/cloud/consent_helper.h"

namespace app {

using engine::Color;
using engine::Node;

namespace {

constexpr engine::Vec2 kCard{5.2f, 8.4f};
constexpr int kOrder = panel::kPauseOrder;
constexpr Color kSwitch = Color::Rgb(80, 112, 230);
constexpr float kRound = 0.85f, kCaptionBelow = 0.64f, kCaptionSize = 0.21f, kCaptionWidth = 1.5f;

using Toggle = void (game::Setting::*)();

struct SwitchLook {
  const char* name;
  const char* caption;
  const char* key;
  Toggle toggle;
  std::array<engine::SpritePtr, 2> game::Setting::*sprites;
  engine::Ref<engine::ScreenImage> game::Setting::*image;
};

// A round switch at x, y with its caption under it.
void MakeSwitch(Node* card, game::Setting* setting, const SwitchLook& look, float x, float y) {
  const int text = kOrder + panel::kContent;
  engine::Ref<game::Setting> self(setting);
  engine::ScreenImage* icon = nullptr;
  const Toggle toggle = look.toggle;
  panel::MakeRoundButton(card, look.name, {x, y, 0}, kRound, kSwitch, nullptr, text, &icon)
      ->onClick.Bind(setting, [self, toggle] { (self.Get()->*toggle)(); });
  setting->*look.image = icon;
  panel::MakeCaption(card, std::string(look.name) + "Caption", {x, y - kCaptionBelow, 0}, look.caption, look.key, kCaptionSize,
                     panel::kSubtle, text, false)
      ->GetComponent<engine::TextLabel>()
      ->maxWidth = kCaptionWidth;
}

// Sound, music and vibration in the first row; less motion and colour-blind mode in the second.
game::Setting* MakeSwitches(Node* card, float y) {
  const engine::SpriteAtlas& icons = *GetArt().icons;
  auto* setting = card->AddComponent<game::Setting>();
  setting->_sounceSprite = {icons.Get("sound_off"), icons.Get("sound_on")};
  setting->_musicSprite = {icons.Get("music_off"), icons.Get("music_on")};
  setting->_vibrateSprite = {icons.Get("vibrate_off"), icons.Get("vibrate_on")};
  setting->_motionSprite = {icons.Get("motion_off"), icons.Get("motion_on")};
  setting->_colourBlindSprite = {icons.Get("symbols_off"), icons.Get("symbols_on")};
  using S = game::Setting;
  const SwitchLook rows[2][3] = {
      {{"Sounce", "Sound", "setting_sound", &S::SettingSounce, &S::_sounceSprite, &S::_sounceImg},
       {"Music", "Music", "setting_music", &S::SettingMusic, &S::_musicSprite, &S::_musicImg},
       {"Vibrate", "Vibration", "setting_vibration", &S::SettingVibrate, &S::_vibrateSprite, &S::_vibrateImg}},
      {{"ReducedMotion", "Less motion", "setting_motion", &S::SettingReducedMotion, &S::_motionSprite, &S::_motionImg},
       {"ColourBlind", "Colour-blind", "setting_colour_blind", &S::SettingColourBlind, &S::_colourBlindSprite,
        &S::_colourBlindImg},
       {}}};
  setting->_colourBlindChanged.Bind(setting, [] { ShowBlockSymbols(game::Setting::ColourBlind()); });
  constexpr float kStep = 1.45f, kRowStep = 1.42f;
  for (int r = 0; r < 2; ++r) {
    const int count = rows[r][2].name ? 3 : 2;
    for (int i = 0; i < count; ++i) MakeSwitch(card, setting, rows[r][i], (i - (count - 1) / 2.f) * kStep, y - r * kRowStep);
  }
  return setting;
}

// In the card's top corner: reopens the privacy choices over the panel.
void MakePrivacyButton(Node* card) {
  constexpr engine::Vec3 kAt{-1.8f, 3.2f, 0};  // the card's top-left corner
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
  pause->_scoreParent = panel::MakeScoreHeading(card, "Paused", "pause", 1.05f, kOrder, 3.35f);
  MakeSwitches(card, 1.35f);
  MakeLanguageChooser(card, -1.45f, text);
  MakePrivacyButton(card);

  engine::Ref<game::EvenAnim> events(p.root->GetComponent<game::EvenAnim>());
  panel::MakeRectButton(card, "Resume", {0, -2.4f, 0}, {3.3f, 0.74f}, panel::kGo, art::PanelIcons()->Get("resume"), "Resume",
                        "pause_resume", text)
      ->onClick.Bind(p.root, [events] { events->FadeOut(); });
  engine::Ref<game::UI::Pause> self(pause);
  panel::MakeRectButton(card, "Restart", {0, -3.25f, 0}, {3.3f, 0.74f}, Color::Rgb(255, 150, 50), art.icons->Get("restart"),
                        "Restart", "pause_restart", text)
      ->onClick.Bind(pause, [self] { self->Restart(); });
  return pause;
}

void MakePauseButton(Node* topBar, game::UI::Pause* pause) {
  constexpr float kRound = 0.78f;
  const float x = ScreenLayout::kDesignWidth / 2 - 0.55f;
  engine::Ref<Node> panelRoot(pause->node());
  panel::MakeRoundButton(topBar, "PauseButton", {x, 0, 0}, kRound, Color::Rgb(96, 104, 170), GetArt().icons->Get("pause"),
                         layer::kHud)
      ->onClick.Bind(pause, [panelRoot] { panelRoot->SetActive(true); });
}

}  // namespace app
