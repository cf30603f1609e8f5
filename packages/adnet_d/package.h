#pragma once
// Network D's package: started once with the app's id, it fetches each placement's ad by itself
// (from the first time it is asked about it, and again after each showing) and reports readiness
// to its listeners; the app polls readiness and shows by placement id. Any thread.
#include <memory>
#include <string>

#include "packages/adnet_d/listener.h"
#include "packages/adnet_shared/network.h"

namespace adnet_d {

class Package {
 public:
  static void Initialize(const std::string& appId, bool testMode);
  // The player's consent to personalised ads and whether the app is directed at children; set
  // before Initialize and again whenever they change.
  static void SetPrivacyConsent(bool personalisedConsent, bool childDirected);
  static bool IsInitialized();
  static void AddListener(std::shared_ptr<Listener> listener);
  static void RemoveListener(const Listener* listener);

  // False before the package is started or while the placement's ad is still on its way.
  static bool IsReady(const std::string& placementId);
  // Shows a ready placement as the overlay; reports start and finish (Failed when not ready).
  static void Show(const std::string& placementId);

  // For tests and tools: back to a package never started, without listeners or placements.
  static void Reset();
};

adnet::Network& Network();

}  // namespace adnet_d
