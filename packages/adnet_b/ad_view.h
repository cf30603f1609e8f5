#pragma once
// Network B's banner view: made for a placement with its 50-unit-high size, registered with the
// scene object that uses it, loaded, then shown at the top or bottom of the screen. Callbacks
// are raised on the network's thread.
#include <memory>
#include <string>

#include "packages/adnet_b/ad_owner.h"
#include "packages/adnet_shared/event.h"

namespace adnet_b {

enum class AdSize { BannerHeight50 };
enum class AdPosition { Top, Bottom };

class AdView : public AdOwner {
 public:
  struct Events {
    adnet::Event<> loaded;
    adnet::Event<std::string> error;
  };

  AdView(std::string placementId, AdSize size);
  ~AdView();
  AdView(const AdView&) = delete;
  AdView& operator=(const AdView&) = delete;

  Events& On();
  void LoadAd();
  // Shows the loaded banner; before it has loaded, nothing happens.
  void Show(AdPosition position);
  // Off the screen for good; it raises nothing more.
  void Dispose();

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace adnet_b
