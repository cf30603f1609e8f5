#pragma once
// The native ad cards on screen. The plugin puts a card in the rectangle it was given once its ad
// has loaded; the app's renderer draws every card listed here. Safe from any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace device_plugin {

struct NativeAdCard {
  int owner = 0;  // the plugin object showing it
  std::string adUnitId;
  float x = 0, y = 0, width = 0, height = 0;  // as given to showNative
  std::string headline;
  std::string body;
  std::string callToAction;
};

class NativeAdCards {
 public:
  // The cards to draw, in the order they were shown.
  static std::vector<NativeAdCard> Shown();
  // Changes whenever the list does, so a renderer can tell when to draw again.
  static std::uint64_t Version();

  // A new request of `owner` replaces its card and makes answers to earlier requests stale.
  static std::uint64_t Request(int owner);
  // Shows the card when `request` is still the owner's latest.
  static void Fill(std::uint64_t request, NativeAdCard card);
  static void Remove(int owner);
};

}  // namespace device_plugin
