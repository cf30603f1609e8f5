#pragma once
// What the parts of the cloud stand-in share: its settings and its thread.
#include <functional>
#include <mutex>
#include <optional>

#include "packages/cloud/settings.h"
#include "packages/stand_in/delivery_thread.h"

namespace nimbra::detail {

class PackageState {
 public:
  static PackageState& Get();

  // Read from the data folder on first use after a reset.
  Settings CurrentSettings();
  void Configure(const std::function<void(Settings&)>& change);

  // An answer of the package: on its own thread after the configured latency, or at once on the
  // calling thread when the settings ask for synchronous delivery.
  void Answer(stand_in::DeliveryThread::Task task);

  // Drops the answers not yet delivered; the settings are read again on next use.
  void Reset();

 private:
  Settings& Loaded();  // with mutex_ held

  std::mutex mutex_;
  std::optional<Settings> settings_;
  stand_in::DeliveryThread delivery_;
};

}  // namespace nimbra::detail
