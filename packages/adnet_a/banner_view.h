#pragma once
// Network A's banner: made for an ad unit with a size and an edge of the screen, loaded with a
// request, shown once loaded unless hidden. Events are raised on the network's thread.
#include <memory>
#include <string>

#include "packages/adnet_a/ad_request.h"
#include "packages/adnet_shared/ad_screen.h"
#include "packages/adnet_shared/event.h"

namespace adnet_a {

enum class AdPosition { Top, Bottom };

struct AdSize {
  enum class Kind { Standard, FullWidth, AnchoredAdaptive };
  Kind kind = Kind::Standard;
  int widthDp = 320;  // 0: the full width of the screen
  int heightDp = 50;

  static AdSize Standard() { return {Kind::Standard, 320, 50}; }
  static AdSize FullWidth() { return {Kind::FullWidth, 0, 50}; }
  // For the current orientation: the height grows with the width, within 50..90.
  static AdSize AnchoredAdaptive(int widthDp);
};

class BannerView {
 public:
  struct Events {
    adnet::Event<> loaded;
    adnet::Event<std::string> failedToLoad;
    adnet::Event<> opening;
    adnet::Event<> closed;
    adnet::Event<> leftApplication;
  };

  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  Events& On();
  const AdSize& Size() const { return size_; }
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // Takes it off the screen for good; it raises nothing more.
  void Destroy();

 private:
  struct Core;
  AdSize size_;
  std::shared_ptr<Core> core_;
};

}  // namespace adnet_a
