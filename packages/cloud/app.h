#pragma once
// The package's entry: its dependency check and its default app instance.
#include <string>

#include "packages/cloud/dependency_status.h"
#include "packages/cloud/future.h"

namespace nimbra {

class App {
 public:
  // Checks (and on a phone would try to fix) what the package needs. Completes on the package's
  // thread with the status from the settings, or faults when the settings say the check fails.
  static Future<DependencyStatus> CheckAndFixDependenciesAsync();

  static App& DefaultInstance();
  const std::string& Name() const { return name_; }

 private:
  explicit App(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

}  // namespace nimbra
