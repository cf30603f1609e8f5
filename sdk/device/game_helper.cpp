#include "sdk/device/game_helper.h"

#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "sdk/device/device_bridge.h"
#include "sdk/device/service_boundary.h"
#include "sdk/device/url_opener.h"

namespace sdk {
namespace {

// The link with "{0}" replaced by the app id.
std::string Formatted(std::string link, const std::string& idapp) {
  const std::string slot = "{0}";
  if (auto at = link.find(slot); at != std::string::npos) link.replace(at, slot.size(), idapp);
  return link;
}

}  // namespace

void GameHelper::OnCreate() { ClaimInstance(this); }

void GameHelper::rate() { gotoStore(settings_.appPackageId); }

void GameHelper::gotoStore(const std::string& idapp) {
  CatchAndLog([&] { UrlOpener::Open(Formatted(kStoreLink, idapp)); });
}

std::string GameHelper::getlinkStore() const { return Formatted(kStoreLink, settings_.appPackageId); }

std::string GameHelper::getlinkHttpStore() const {
  return "https://" + settings_.storeWebHost + Formatted(kWebStorePath, settings_.appPackageId);
}

void GameHelper::openFanpage(const std::string& pageid) {
  CatchAndLog([&] { UrlOpener::Open(settings_.socialPageBase + pageid); });
}

// A phone without a motor, or a plugin that refuses, is no reason to bother anyone: failures are
// dropped without a word.
void GameHelper::Vibrate(int lenght, int amply) {
  if (!vibrationOn()) return;
  engine::Log::Info("mysdk Vibrate 1");
  try {
    auto gameUtil = DeviceBridge::Current().NewObject(kGameUtilClass, {});
    gameUtil->CallStatic("vibrate", {HostActivity{}, lenght, amply});
  } catch (...) {
  }
}

bool GameHelper::vibrationOn() { return engine::Preferences::GetInt(kVibrationKey, 1) != 0; }

void GameHelper::setVibrationOn(bool on) { engine::Preferences::SetInt(kVibrationKey, on ? 1 : 0); }

}  // namespace sdk
