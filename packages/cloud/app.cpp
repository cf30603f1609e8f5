/*
 * Answers the dependency check through PackageState and holds the one default App.
 */
#include "packages/cloud/app.h"

#include "packages/cloud/package_state.h"

namespace nimbra {

Future<DependencyStatus> App::CheckAndFixDependenciesAsync() {
  Future<DependencyStatus> future;
  // The status is copied when the call is made, so a later Configure does not alter this answer.
  detail::PackageState::Get().Answer([future, status = detail::PackageState::Get().CurrentSettings().dependencyStatus] {
    if (status)
      future.Complete(*status);
    else
      future.Fault("the dependency check could not run");
  });
  return future;
}

App& App::DefaultInstance() {
  static App app("[DEFAULT]");
  return app;
}

}  // namespace nimbra
