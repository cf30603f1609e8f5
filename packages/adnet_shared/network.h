#pragma once
// The running side of one stand-in ad network: its behaviour, its own thread, whether a load
// fills, and its full-screen showings in the overlay. Each package has one, for the process.
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "packages/adnet_shared/ad_screen.h"
#include "packages/adnet_shared/behaviour.h"
#include "packages/stand_in/delivery_thread.h"

namespace adnet {

struct Privacy {
  bool personalised = true;
  bool childDirected = false;
  // What the network serves under these flags: a child-directed app never gets personalised ads.
  bool Personalises() const { return personalised && !childDirected; }
};

class Network {
 public:
  using Task = stand_in::DeliveryThread::Task;

  // `section` names its part of the settings file; `displayName` is shown on its ads.
  Network(std::string section, std::string displayName);

  const std::string& DisplayName() const { return displayName_; }
  Behaviour CurrentBehaviour();
  void Configure(const std::function<void(Behaviour&)>& change);
  // As at a fresh start: answers not yet delivered are dropped, the settings are read again on
  // next use and the load count is 0.
  void Reset();
  // Load requests since the last reset.
  int LoadRequests();

  // A load request: `answer(filled)` runs on the network's thread once the latency has passed,
  // or never when loads do not answer.
  void AnswerLoad(std::function<void(bool filled)> answer);
  // A notification at once on the network's thread, in order with the ones reported before.
  void Report(Task task);

  // The privacy flags the app passed through the package's consent call, as the network's own
  // record of them; before any call, personalised and not child-directed (what a network assumes).
  void SetPrivacy(Privacy privacy);
  Privacy CurrentPrivacy();
  // Consent calls since the last reset.
  int PrivacyCalls();

  struct ShowHandlers {
    Task opened;
    Task failedToShow;
    std::function<void(bool watchedToEnd)> ended;
  };
  // Puts the ad up as the overlay; every outcome is reported on the network's thread.
  void ShowOverlay(OverlayKind kind, ShowHandlers handlers);

 private:
  Behaviour& Loaded();  // with mutex_ held
  bool Fills();

  std::string section_;
  std::string displayName_;
  std::mutex mutex_;
  std::optional<Behaviour> behaviour_;
  int loadRequests_ = 0;
  Privacy privacy_;
  int privacyCalls_ = 0;
  std::optional<std::mt19937_64> random_;  // seeded on first use after a reset
  stand_in::DeliveryThread delivery_;
};

}  // namespace adnet
