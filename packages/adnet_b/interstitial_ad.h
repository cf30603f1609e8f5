#pragma once
// Network B's full-screen ad: made for a placement, registered with the scene object that uses
// it, loaded, shown once as the overlay. Callbacks are raised on the network's thread.
#include <memory>
#include <string>

#include "packages/adnet_b/ad_owner.h"
#include "packages/adnet_shared/event.h"

namespace adnet_b {

class InterstitialAd : public AdOwner {
 public:
  struct Events {
    adnet::Event<> loaded;
    adnet::Event<std::string> error;
    adnet::Event<> closed;
  };

  explicit InterstitialAd(std::string placementId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  Events& On();
  const std::string& PlacementId() const { return placementId_; }
  void LoadAd();
  bool IsValid() const;
  // False without a loaded ad. An ad that cannot be shown closes at once.
  bool Show();
  void Dispose();

 private:
  struct Core;
  std::string placementId_;
  std::shared_ptr<Core> core_;
};

}  // namespace adnet_b
