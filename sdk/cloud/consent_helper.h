#pragma once
// The player's privacy choices, and whether they are known yet. The ad scheduler starts no
// network and the cloud services send no analytics event before they are.
//
// Where the device's country is in a consent region (the list in "consent_regions"), the player
// answers two separate questions — personalised ads, analytics — on a panel the scene shows while
// `asking()`; the answers are stored with the consent version they answered and asked again when
// the remote value "consent_version" rises above it. Elsewhere the choices are known as soon as the
// country is: yes to both, unless the player chose otherwise through the pause panel's "Privacy".
// On a first start the country is not stored yet: its answer is awaited for at most
// kCountryWaitSeconds, after which the device counts as in a consent region. The remote value
// "child_directed" (before the first fetch: the shipped setting "child_directed") marks the game
// as directed at children: its ads are never personalised and the panel does not ask about them.
//
// One instance per process, created after the cloud services in the first scene; it survives
// scene loads. Main thread.
#include <cstdint>
#include <set>
#include <string>

#include "engine/core/signal.h"
#include "engine/core/world.h"

namespace sdk {

// What the ad networks are told when they start, and again whenever it changes.
struct AdConsent {
  bool personalised = true;
  bool childDirected = false;
};

class ConsentHelper : public engine::Component, public engine::ProcessSingleton<ConsentHelper> {
 public:
  static constexpr const char* kRegionsResource = "consent_regions";
  static constexpr const char* kAnsweredVersionKey = "mem_consent_version";  // 0: never answered
  static constexpr const char* kAdsKey = "mem_consent_ads";
  static constexpr const char* kAnalyticsKey = "mem_consent_analytics";
  static constexpr const char* kRequiredVersionKey = "mem_consent_required";
  static constexpr const char* kChildDirectedKey = "mem_child_directed";
  static constexpr const char* kConsentVersionValue = "consent_version";
  static constexpr const char* kChildDirectedValue = "child_directed";
  static constexpr double kCountryWaitSeconds = 5;

  // Raised when the choices become known, and whenever they change after that.
  engine::Signal consentChanged;
  // Raised when the panel is to be shown.
  engine::Signal askRaised;

  bool known() const { return known_; }
  // The panel is wanted on screen: the first question in a consent region, a raised version, or
  // the player's own "Privacy".
  bool asking() const { return asking_; }
  bool regionDecided() const { return regionDecided_; }
  bool inConsentRegion() const { return inConsentRegion_; }
  bool childDirected() const { return childDirected_; }
  AdConsent adConsent() const;
  bool analyticsAllowed() const;
  // The choices the panel opens with: the stored answers, or yes to both.
  bool storedPersonalisedChoice() const { return answered() ? ads_ : true; }
  bool storedAnalyticsChoice() const { return answered() ? analytics_ : true; }
  // One line for the ads debug overlay.
  std::string stateText() const;

  // The player's answer on the panel.
  void answer(bool personalisedAds, bool analytics);
  // The pause panel's "Privacy": the panel again, the choices in force until it is answered.
  void reopen();
  // The maker's privacy page, through the URL opener.
  void openPrivacyPage();
  // After a successful remote fetch: takes "consent_version" and "child_directed".
  void readRemoteValues();

  // Whether a lower-case country code is in a consent region.
  bool isConsentRegion(const std::string& country) const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void loadRegions();
  void onCountry();
  void decideRegion(bool consentRegion);
  engine::Routine waitForCountry(double seconds);
  bool answered() const { return answeredVersion_ > 0; }
  bool answerCurrent() const { return answeredVersion_ >= requiredVersion_; }
  void ask();
  void becomeKnown();

  std::set<std::string> regions_;
  bool regionsReadable_ = true;
  bool regionDecided_ = false;
  bool inConsentRegion_ = false;
  bool known_ = false;
  bool asking_ = false;
  bool childDirected_ = false;
  bool ads_ = true;
  bool analytics_ = true;
  std::int32_t answeredVersion_ = 0;
  std::int32_t requiredVersion_ = 1;
};

}  // namespace sdk
