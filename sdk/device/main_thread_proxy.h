#pragma once
// A callback proxy whose calls, from whatever thread the plugin uses, reach its handler on the
// main thread through the dispatcher. Its owner detaches it when it goes, so a late call finds
// nobody and is dropped.
#include <functional>
#include <memory>

#include "sdk/device/device_bridge.h"

namespace sdk {

class MainThreadProxy : public PluginProxy, public std::enable_shared_from_this<MainThreadProxy> {
 public:
  using Handler = std::function<void(const std::string& method, const std::vector<PluginValue>& args)>;

  MainThreadProxy(std::string interfaceName, Handler handler);

  // Any thread. Errors (no dispatcher) are logged.
  void Invoke(const std::string& method, const std::vector<PluginValue>& args) override;
  // Main thread.
  void Detach() { handler_ = nullptr; }

 private:
  Handler handler_;  // main thread only
};

}  // namespace sdk
