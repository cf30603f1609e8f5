#pragma once
// What network D tells its listeners, on its own thread.
#include <string>

namespace adnet_d {

enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult result);

class Listener {
 public:
  virtual ~Listener() = default;
  virtual void OnReady(const std::string& placementId) = 0;
  virtual void OnError(const std::string& message) = 0;
  virtual void OnStart(const std::string& placementId) = 0;
  virtual void OnFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace adnet_d
