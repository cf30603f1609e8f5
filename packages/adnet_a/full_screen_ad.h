#pragma once
// What network A's full-screen ad objects share: made for an ad unit and loaded with a request.
// Each kind adds its events and how it is shown.
#include <string>

#include "packages/adnet_a/ad_request.h"
#include "packages/adnet_a/network_a.h"
#include "packages/adnet_shared/full_screen_object.h"

namespace adnet_a {

template <class EventSet>
class FullScreenAd {
 public:
  using Events = EventSet;

  explicit FullScreenAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)), object_(&Events::failedToLoad) {}

  Events& On() { return object_.On(); }
  const std::string& AdUnitId() const { return adUnitId_; }
  void LoadAd(const AdRequest& request) {
    RecordRequest(request);
    object_.Load(Network());
  }
  bool IsLoaded() const { return object_.IsLoaded(); }

 protected:
  adnet::FullScreenObject<Events>& Object() { return object_; }

 private:
  std::string adUnitId_;
  adnet::FullScreenObject<Events> object_;
};

}  // namespace adnet_a
