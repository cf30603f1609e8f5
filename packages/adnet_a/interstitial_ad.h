#pragma once
// Network A's full-screen ad: made for an ad unit, loaded with a request, shown once as the
// overlay. Events are raised on the network's thread.
#include <memory>
#include <string>

#include "packages/adnet_a/ad_request.h"
#include "packages/adnet_shared/event.h"

namespace adnet_a {

class InterstitialAd {
 public:
  struct Events {
    adnet::Event<> loaded;
    adnet::Event<std::string> failedToLoad;
    adnet::Event<> opening;
    adnet::Event<std::string> failedToShow;
    adnet::Event<> closed;
    adnet::Event<> leftApplication;
  };

  explicit InterstitialAd(std::string adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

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
