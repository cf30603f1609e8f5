#include "packages/adnet_b/network_b.h"

#include <atomic>

namespace adnet_b {
namespace {

std::atomic<bool> rewardVerified{true};

}  // namespace

adnet::Network& Network() {
  static adnet::Network network("b", "Network B");
  return network;
}

void SetPrivacySettings(const PrivacySettings& settings) {
  Network().SetPrivacy({settings.hasUserConsent, settings.isAgeRestrictedUser});
}

void SetRewardVerified(bool verified) { rewardVerified = verified; }
bool RewardVerified() { return rewardVerified; }

}  // namespace adnet_b
