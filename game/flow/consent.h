#pragma once
// The consent panel: two separate choices, personalised ads and analytics (each a yes and a no
// button, the chosen one lit), a link to the maker's privacy page and a button that saves the
// choices. It opens whenever the SDK asks for them and opens with the choices in force; the ads
// choice is left out when the game is directed at children.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gfx/screen_image.h"
#include "engine/scene/node.h"

namespace game::UI {

// Lives on a node that is always active (the SDK may ask at any moment); the panel it shows is
// a node of its own.
class Consent : public engine::Component {
 public:
  engine::Ref<engine::Node> _panel;
  engine::Ref<engine::Node> _adsChoice;        // the ads question with its buttons
  engine::Ref<engine::Node> _analyticsChoice;  // moves up when the ads question is left out
  engine::Ref<engine::ScreenImage> _adsYes, _adsNo, _analyticsYes, _analyticsNo;
  engine::Color _yesTint, _noTint, _offTint;

  bool PersonalisedAds = true;
  bool Analytics = true;

  void ChoosePersonalisedAds(bool yes);
  void ChooseAnalytics(bool yes);
  // Hands the choices to the SDK and closes the panel.
  void Confirm();
  void OpenPrivacyPage();

 protected:
  void OnCreate() override;

 private:
  void Open();
  void ShowChoices();
  float adsChoiceY_ = 0, analyticsChoiceY_ = 0;
};

}  // namespace game::UI
