#pragma once
// Network B's rewarded video: made for a placement, registered with the scene object that uses
// it, loaded, shown once as the overlay. Watched to the end it reports completed, then succeeded
// when the reward is verified, then closed. Callbacks are raised on the network's thread.
#include <memory>
#include <string>

#include "packages/adnet_b/ad_owner.h"
#include "packages/adnet_shared/event.h"

namespace adnet_b {

class RewardedVideoAd : public AdOwner {
 public:
  struct Events {
    adnet::Event<> loaded;
    adnet::Event<std::string> error;
    adnet::Event<> completed;
    adnet::Event<> succeeded;
    adnet::Event<> closed;
  };

  explicit RewardedVideoAd(std::string placementId);
  ~RewardedVideoAd();
  RewardedVideoAd(const RewardedVideoAd&) = delete;
  RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

  Events& On();
  const std::string& PlacementId() const { return placementId_; }
  void LoadAd();
  bool IsValid() const;
  // False without a loaded video. A video that cannot be shown closes at once.
  bool Show();
  void Dispose();

 private:
  struct Core;
  std::string placementId_;
  std::shared_ptr<Core> core_;
};

}  // namespace adnet_b
