// NIMhelper's readiness gate: callbacks wait under one re-entrant lock until the package's
// dependency check has a result; the check's continuation runs on the main thread.
#include "packages/cloud/app.h"
#include "sdk/cloud/main_thread_handoff.h"
#include "sdk/cloud/nim_helper.h"
#include "sdk/device/service_boundary.h"

namespace sdk {

std::recursive_mutex& NIMhelper::initializedMethodsLock() {
  static std::recursive_mutex lock;
  return lock;
}

void NIMhelper::Initialize(InitializedMethod callback) {
  std::lock_guard lock(initializedMethodsLock());
  if (initialized) {
    callback(dependencyStatus);
    return;
  }
  const MainThreadHandoff handoff = MainThreadHandoff::Here();
  initializedMethods.push_back(std::move(callback));
  nimbra::App::CheckAndFixDependenciesAsync().OnCompletion(
      [handoff](const nimbra::Future<nimbra::DependencyStatus>& check) {
        CatchAndLog([&] { handoff.Run([check] { CatchAndLog([&] { DependencyCheckFinished(check); }); }); });
      });
}

// A check that failed outright has no status: the waiting callbacks stay unrun.
void NIMhelper::DependencyCheckFinished(const nimbra::Future<nimbra::DependencyStatus>& check) {
  std::lock_guard lock(initializedMethodsLock());
  dependencyStatus = check.Result();
  initialized = true;
  CallInitializedMethods();
}

void NIMhelper::CallInitializedMethods() {
  std::lock_guard lock(initializedMethodsLock());
  std::vector<InitializedMethod> waiting;
  waiting.swap(initializedMethods);
  for (const InitializedMethod& callback : waiting) callback(dependencyStatus);
}

void NIMhelper::ResetInitialization() {
  std::lock_guard lock(initializedMethodsLock());
  initializedMethods.clear();
  dependencyStatus = nimbra::DependencyStatus::Available;
  initialized = false;
}

}  // namespace sdk
