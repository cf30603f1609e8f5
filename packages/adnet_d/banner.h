#pragma once
// Network D's one banner: loaded by the package, polled for being loaded, placed at the top or
// bottom centre and shown for a placement id. Any thread.
#include <string>

namespace adnet_d {

enum class BannerPosition { TopCenter, BottomCenter };

class Banner {
 public:
  static void Load();
  static bool IsLoaded();
  static void SetPosition(BannerPosition position);
  // Shows the loaded banner; before it has loaded, nothing happens.
  static void Show(const std::string& placementId);
  // Takes it off the screen; destroyed, it must be loaded again.
  static void Hide(bool destroy = false);

  // For tests and tools.
  static void Reset();
};

}  // namespace adnet_d
