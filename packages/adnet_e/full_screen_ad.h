#pragma once
// Network E's full-screen ad object, loaded as the automatic kind (a full-screen ad) or the
// rewarded kind (a video that raises videoCompleted when watched to the end, before closed).
// Events are raised on the network's thread; an object that is let go raises nothing more.
#include <atomic>
#include <string>

#include "packages/adnet_shared/event.h"
#include "packages/adnet_shared/full_screen_object.h"

namespace adnet_e {

enum class FullScreenKind { Automatic, Rewarded };

class FullScreenAd {
 public:
  struct Events {
    adnet::Event<> loaded;
    adnet::Event<std::string> loadingFailed;
    adnet::Event<> videoCompleted;
    adnet::Event<> closed;
  };

  FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  Events& On();
  void Load(FullScreenKind kind);
  bool IsLoaded() const;
  // Without a loaded ad nothing happens; an ad that cannot be shown closes at once.
  void Show();

 private:
  adnet::FullScreenObject<Events> object_;
  std::atomic<FullScreenKind> kind_{FullScreenKind::Automatic};
};

}  // namespace adnet_e
