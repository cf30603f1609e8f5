#pragma once
// Network E's banner: asked to show itself, it loads first and raises shown once it is on the
// screen (loadingFailed when no ad came). Events are raised on the network's thread; a banner
// that is let go leaves the screen.
#include <memory>
#include <string>

#include "packages/adnet_shared/event.h"

namespace adnet_e {

enum class BannerPosition { Top, Bottom };

class Banner {
 public:
  struct Events {
    adnet::Event<> shown;
    adnet::Event<std::string> loadingFailed;
  };

  Banner();
  ~Banner();
  Banner(const Banner&) = delete;
  Banner& operator=(const Banner&) = delete;

  Events& On();
  void Show(BannerPosition position);
  void Hide();

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace adnet_e
