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
  std::unique_lock lock(initializedMethodsLock());
  if (initialized) {
    const nimbra::DependencyStatus status = dependencyStatus;
    lock.unlock();  // callbacks run outside the gate's lock (see CallInitializedMethods)
    callback(status);
    return;
  }
  const MainThreadHandoff handoff = MainThreadHandoff::Here();
  initializedMethods.push_back(std::move(callback));
  lock.unlock();
  nimbra::App::CheckAndFixDependenciesAsync().OnCompletion([handoff](const nimbra::Future<nimbra::DependencyStatus>& check) {
    CatchAndLog([&] { handoff.Run([check] { CatchAndLog([&] { DependencyCheckFinished(check); }); }); });
  });
}

// A check that failed outright has no status: the waiting callbacks stay unrun.
void NIMhelper::DependencyCheckFinished(const nimbra::Future<nimbra::DependencyStatus>& check) {
  {
    std::lock_guard lock(initializedMethodsLock());
    dependencyStatus = check.Result();
    initialized = true;
  }
  CallInitializedMethods();
}

// The waiting callbacks are taken under the gate's lock and run after it is released: a callback
// that queues work takes the dispatcher's lock, and a drain holding that lock may be entering the
// gate, so holding both here could deadlock.
void NIMhelper::CallInitializedMethods() {
  std::vector<InitializedMethod> waiting;
  nimbra::DependencyStatus status;
  {
    std::lock_guard lock(initializedMethodsLock());
    waiting.swap(initializedMethods);
    status = dependencyStatus;
  }
  for (const InitializedMethod& callback : waiting) callback(status);
}

void NIMhelper::ResetInitialization() {
  std::lock_guard lock(initializedMethodsLock());
  initializedMethods.clear();
  dependencyStatus = nimbra::DependencyStatus::Available;
  initialized = false;
}

}  // namespace sdk
