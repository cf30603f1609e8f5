#pragma once
// Store links for rating the game, the social page, and vibration through the device plugin.
// One per process: created with the first scene, it survives scene loads. Main thread.
#include <string>

#include "engine/core/world.h"
#include "sdk/device/sdk_settings.h"

namespace sdk {

class GameHelper : public engine::Component, public engine::ProcessSingleton<GameHelper> {
 public:
  static constexpr const char* kStoreLink = "market://details?id={0}";
  static constexpr const char* kWebStorePath = "/store/apps/details?id={0}";
  static constexpr const char* kGameUtilClass = "com.zenko.plugin.util.GameUtil";
  static constexpr const char* kVibrationKey = "mem_vibrate";  // 1 = on (also when absent), 0 = off

  // Opens the store page of this app.
  void rate();
  void gotoStore(const std::string& idapp);
  std::string getlinkStore() const;
  std::string getlinkHttpStore() const;
  void openFanpage(const std::string& pageid);
  // Does nothing while the player has switched vibration off.
  void Vibrate(int lenght, int amply);
  static bool vibrationOn();
  static void setVibrationOn(bool on);

 protected:
  void OnCreate() override;

 private:
  SdkSettings settings_ = SdkSettings::Load();
};

}  // namespace sdk
