#pragma once
// How the desktop games service behaves: the settings file in the data folder, then whatever
// tests set through these calls.
#include <string>

#include "packages/stand_in/delivery_thread.h"

namespace games_service {

struct ServiceSettings {
  bool signInSucceeds = true;
  int latencyMs = 500;  // before a sign-in or a score report is answered
  std::string playerName = "You";
};

class ServiceControl {
 public:
  static constexpr const char* kFileName = "games_service_settings.json";

  // Read from the file on first use.
  static ServiceSettings Settings();

  static void SetSignInSucceeds(bool succeeds);
  static void SetLatencyMs(int ms);
  static void SetSynchronous(bool synchronous);
  // Forgets what was set (the file is read again on next use), asynchronous delivery again, and
  // answers not yet delivered dropped.
  static void ResetSettings();

  // The service's own thread.
  static stand_in::DeliveryThread& Delivery();
};

}  // namespace games_service
