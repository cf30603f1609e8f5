/*
 * Loads the settings lazily and schedules answers with the latency they give. The mutex guards the
 * settings, and the reference from Loaded is valid only while it is held.
 */
#include "packages/cloud/package_state.h"

#include <chrono>

namespace nimbra::detail {

PackageState& PackageState::Get() {
  static PackageState state;
  return state;
}

Settings& PackageState::Loaded() {
  if (!settings_) {
    settings_ = Settings::Load();
    delivery_.SetSynchronous(settings_->synchronous);
  }
  return *settings_;
}

Settings PackageState::CurrentSettings() {
  std::lock_guard lock(mutex_);
  return Loaded();
}

void PackageState::Configure(const std::function<void(Settings&)>& change) {
  // The change runs under the lock, so it must not call back into PackageState.
  std::lock_guard lock(mutex_);
  change(Loaded());
  delivery_.SetSynchronous(settings_->synchronous);
}

void PackageState::Answer(stand_in::DeliveryThread::Task task) {
  // CurrentSettings releases the mutex before Post, so a task run at once can use PackageState
  // itself.
  delivery_.Post(std::chrono::milliseconds(CurrentSettings().latencyMs), std::move(task));
}

void PackageState::Reset() {
  delivery_.Clear();
  std::lock_guard lock(mutex_);
  settings_.reset();
}

}  // namespace nimbra::detail
