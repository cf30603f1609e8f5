#pragma once
// Network A's rewarded video: made for an ad unit, loaded with a request, shown once as the
// overlay. Watched to the end it raises userEarnedReward before closed. Events are raised on the
// network's thread.
#include <memory>
#include <string>

#include "packages/adnet_a/ad_request.h"
#include "packages/adnet_shared/event.h"

namespace adnet_a {

struct Reward {
  std::string type = "coins";
  int amount = 1;
};

class RewardedAd {
 public:
  struct Events {
    adnet::Event<> loaded;
    adnet::Event<std::string> failedToLoad;
    adnet::Event<> opening;
    adnet::Event<std::string> failedToShow;
    adnet::Event<Reward> userEarnedReward;
    adnet::Event<> closed;
  };

  explicit RewardedAd(std::string adUnitId);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  Events& On();
  const std::string& AdUnitId() const { return adUnitId_; }
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // A show without a loaded ad raises failedToShow.
  void Show();

 private:
  struct Core;
  std::string adUnitId_;
  std::shared_ptr<Core> core_;
};

}  // namespace adnet_a
