#pragma once
// Network B as a whole: its behaviour and thread (section "b" of the settings file). A rewarded
// video watched to the end reports completed, then succeeded once its reward is verified.
#include "packages/adnet_shared/network.h"

namespace adnet_b {

adnet::Network& Network();

// The player's privacy choices, set before the first load and again whenever they change.
struct PrivacySettings {
  bool hasUserConsent = true;
  bool isAgeRestrictedUser = false;
};
void SetPrivacySettings(const PrivacySettings& settings);

// Whether the network verifies the rewards of videos watched to the end (default true).
void SetRewardVerified(bool verified);
bool RewardVerified();

}  // namespace adnet_b
