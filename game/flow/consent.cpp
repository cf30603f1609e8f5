#include "game/flow/consent.h"

#include "game/flow/even_anim.h"
#include "sdk/cloud/consent_helper.h"

namespace game::UI {

using engine::Node;

void Consent::OnCreate() {
  if (Node* ads = _adsChoice.Get()) adsChoiceY_ = ads->localPosition.y;
  if (Node* analytics = _analyticsChoice.Get()) analyticsChoiceY_ = analytics->localPosition.y;
  sdk::ConsentHelper* consent = sdk::ConsentHelper::Instance();
  if (!consent) return;
  consent->askRaised.Bind(this, [self = engine::Ref<Consent>(this)] {
    if (self) self->Open();
  });
  // A scene loaded while the question is open shows it again.
  if (consent->asking()) Open();
}

void Consent::Open() {
  const sdk::ConsentHelper* consent = sdk::ConsentHelper::Instance();
  if (!consent) return;
  PersonalisedAds = consent->storedPersonalisedChoice();
  Analytics = consent->storedAnalyticsChoice();
  const bool askAds = !consent->childDirected();
  if (Node* ads = _adsChoice.Get()) ads->SetActive(askAds);
  // Alone, the analytics question takes the middle of the two questions' place.
  if (Node* analytics = _analyticsChoice.Get())
    analytics->localPosition.y = askAds ? analyticsChoiceY_ : (adsChoiceY_ + analyticsChoiceY_) / 2;
  ShowChoices();
  if (Node* panel = _panel.Get()) panel->SetActive(true);
}

void Consent::ChoosePersonalisedAds(bool yes) {
  PersonalisedAds = yes;
  ShowChoices();
}

void Consent::ChooseAnalytics(bool yes) {
  Analytics = yes;
  ShowChoices();
}

void Consent::ShowChoices() {
  const auto light = [this](const engine::Ref<engine::ScreenImage>& yes, const engine::Ref<engine::ScreenImage>& no,
                            bool chosen) {
    if (yes) yes->color = chosen ? _yesTint : _offTint;
    if (no) no->color = chosen ? _offTint : _noTint;
  };
  light(_adsYes, _adsNo, PersonalisedAds);
  light(_analyticsYes, _analyticsNo, Analytics);
}

void Consent::Confirm() {
  if (sdk::ConsentHelper* consent = sdk::ConsentHelper::Instance()) consent->answer(PersonalisedAds, Analytics);
  Node* panel = _panel.Get();
  if (auto* events = panel ? panel->GetComponent<EvenAnim>() : nullptr) events->FadeOut();
}

void Consent::OpenPrivacyPage() {
  if (sdk::ConsentHelper* consent = sdk::ConsentHelper::Instance()) consent->openPrivacyPage();
}

}  // namespace game::UI
