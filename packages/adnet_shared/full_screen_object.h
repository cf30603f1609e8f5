#pragma once
// The part every full-screen ad object shares: its events, the load and the loaded flag. The
// object itself adds how it is shown.
#include <memory>
#include <string>

#include "packages/adnet_shared/ad_core.h"

namespace adnet {

template <class Events>
class FullScreenObject {
 public:
  using Core = AdCore<Events>;

  explicit FullScreenObject(Event<std::string> Events::*failedToLoad)
      : core_(std::make_shared<Core>()), failedToLoad_(failedToLoad) {}
  ~FullScreenObject() { LetGo(); }
  FullScreenObject(const FullScreenObject&) = delete;
  FullScreenObject& operator=(const FullScreenObject&) = delete;

  Events& On() { return core_->events; }
  bool IsLoaded() const { return core_->loaded; }
  void Load(Network& network) { RequestAd(network, core_, failedToLoad_); }
  // True when an ad was loaded; showing it uses the load up.
  bool TakeLoaded() { return core_->loaded.exchange(false); }
  // Load answers still on their way are dropped.
  void LetGo() { core_->alive = false; }
  // For the handlers of a showing, which may outlive the object.
  const std::shared_ptr<Core>& Shared() const { return core_; }

 private:
  std::shared_ptr<Core> core_;
  Event<std::string> Events::*failedToLoad_;
};

}  // namespace adnet
