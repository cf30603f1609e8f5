#include "app/scene/panel_consent.h"

#include <string>

#include "app/art/art_library.h"
#include "app/art/panel_art.h"
#include "app/scene/panel_parts.h"
#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "engine/gfx/screen_image.h"
#include "game/flow/consent.h"

namespace app {

using engine::Color;
using engine::Node;

namespace {

constexpr engine::Vec2 kCard{4.9f, 7.2f};
constexpr int kOrder = 180;  // over every other dialog of the game, under the ad overlays
constexpr int kText = kOrder + panel::kContent;
constexpr engine::Vec2 kChoiceSize{1.75f, 0.64f};

struct Choice {
  Node* row;
  engine::ScreenImage* yes;
  engine::ScreenImage* no;
};

// A question: its caption, a yes and a no button side by side, and a line on what it means.
Choice MakeChoice(Node* card, game::UI::Consent* panel, const std::string& name, float y, const std::string& caption,
                  const std::string& note, const std::string& key, void (game::UI::Consent::*choose)(bool)) {
  const Art& art = GetArt();
  Node* row = AddChild(card, name, {0, y, 0});
  panel::MakeCaption(row, "Caption", {0, 0.5f, 0}, caption, key, 0.27f, Color::White(), kText);
  engine::Ref<game::UI::Consent> self(panel);
  auto button = [&](const char* buttonName, float x, const engine::SpritePtr& icon, const char* text, const char* textKey,
                    bool yes) {
    engine::Button* b =
        panel::MakeRectButton(row, buttonName, {x, 0, 0}, kChoiceSize, Color::Rgb(70, 78, 120), icon, text, textKey, kText);
    b->onClick.Bind(panel, [self, choose, yes] { (self.Get()->*choose)(yes); });
    return b->node()->GetComponent<engine::ScreenImage>();
  };
  engine::ScreenImage* yes = button("Yes", -0.95f, art::PanelIcons()->Get("yes"), "Yes", "consent_yes", true);
  engine::ScreenImage* no = button("No", 0.95f, art.icons->Get("close"), "No", "consent_no", false);
  panel::MakeCaption(row, "Note", {0, -0.52f, 0}, note, key + "_note", 0.17f, panel::kSubtle, kText, false);
  return {row, yes, no};
}

}  // namespace

game::UI::Consent* MakeConsentPanel(engine::World& w, Node* parent) {
  const panel::Panel p = panel::MakePanel(w, parent, "Consent", kCard, kOrder);
  Node* card = p.card;
  auto* consent = w.CreateNode("ConsentControl", parent)->AddComponent<game::UI::Consent>();
  consent->_panel = p.root;
  consent->_yesTint = panel::kGo;
  consent->_noTint = Color::Rgb(230, 110, 70);
  consent->_offTint = Color::Rgb(70, 78, 120);

  panel::MakeCaption(card, "Title", {0, 2.9f, 0}, "Your privacy", "consent_title", 0.44f, panel::kTitle, kText);
  panel::MakeCaption(card, "Intro", {0, 2.48f, 0}, "Brixel is free to play thanks to ads.", "consent_intro", 0.19f,
                     panel::kSubtle, kText, false);
  panel::MakeCaption(card, "Intro2", {0, 2.2f, 0}, "Choose what we may use. You can change it in the pause menu.",
                     "consent_intro_change", 0.17f, panel::kSubtle, kText, false);

  const Choice ads =
      MakeChoice(card, consent, "AdsChoice", 1.15f, "Personalised ads", "No: you still see ads, just not chosen for you",
                 "consent_ads", &game::UI::Consent::ChoosePersonalisedAds);
  const Choice analytics =
      MakeChoice(card, consent, "AnalyticsChoice", -0.55f, "Analytics", "Play statistics that help us improve the game",
                 "consent_analytics", &game::UI::Consent::ChooseAnalytics);
  consent->_adsChoice = ads.row;
  consent->_adsYes = ads.yes;
  consent->_adsNo = ads.no;
  consent->_analyticsChoice = analytics.row;
  consent->_analyticsYes = analytics.yes;
  consent->_analyticsNo = analytics.no;

  engine::Ref<game::UI::Consent> self(consent);
  panel::MakeRectButton(card, "PrivacyPage", {0, -1.8f, 0}, {3.3f, 0.64f}, Color::Rgb(96, 104, 170),
                        art::PanelIcons()->Get("privacy"), "Privacy policy", "consent_privacy_page", kText)
      ->onClick.Bind(consent, [self] { self->OpenPrivacyPage(); });
  panel::MakeRectButton(card, "Save", {0, -2.62f, 0}, {3.3f, 0.74f}, panel::kGo, art::PanelIcons()->Get("yes"), "Save choices",
                        "consent_save", kText)
      ->onClick.Bind(consent, [self] { self->Confirm(); });
  return consent;
}

}  // namespace app
