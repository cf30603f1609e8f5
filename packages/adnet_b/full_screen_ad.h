#pragma once
// What network B's full-screen ad objects share: made for a placement, registered with the scene
// object that uses it, loaded and disposed of. Each kind adds its events and how it is shown.
#include <string>

#include "packages/adnet_b/ad_owner.h"
#include "packages/adnet_b/network_b.h"
#include "packages/adnet_shared/full_screen_object.h"

namespace adnet_b {

template <class EventSet>
class FullScreenAd : public AdOwner {
 public:
  using Events = EventSet;

  explicit FullScreenAd(std::string placementId) : placementId_(std::move(placementId)), object_(&Events::error) {}

  Events& On() { return object_.On(); }
  const std::string& PlacementId() const { return placementId_; }
  void LoadAd() { object_.Load(Network()); }
  bool IsValid() const { return object_.IsLoaded(); }
  void Dispose() { object_.LetGo(); }

 protected:
  adnet::FullScreenObject<Events>& Object() { return object_; }

 private:
  std::string placementId_;
  adnet::FullScreenObject<Events> object_;
};

}  // namespace adnet_b
