#pragma once
// The bridge to the maker's device plugin: plugin objects created by class name with constructor
// arguments, instance and static methods called by name with typed arguments, and callback
// proxies implementing a named plugin interface. On Android it speaks JNI to the plugin's Java
// classes; on the desktop it reaches the stand-in plugin. Main thread only, except that proxies
// are called on whatever thread the plugin chooses.
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

// Stands for the host activity; the bridge obtains it from the engine's player class.
struct HostActivity {};

// What the plugin passes back to a proxy.
using PluginValue = std::variant<std::string, bool, int, float>;

class PluginProxy {
 public:
  explicit PluginProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
  virtual ~PluginProxy() = default;
  PluginProxy(const PluginProxy&) = delete;
  PluginProxy& operator=(const PluginProxy&) = delete;

  // The plugin interface it implements, e.g. "com.zenko.plugin.util.IFGetCountry".
  const std::string& InterfaceName() const { return interfaceName_; }
  // A call from the plugin, on any thread.
  virtual void Invoke(const std::string& method, const std::vector<PluginValue>& args) = 0;

 private:
  std::string interfaceName_;
};

using PluginArg = std::variant<std::string, bool, int, float, HostActivity, std::shared_ptr<PluginProxy>>;
using PluginArgs = std::vector<PluginArg>;

// A call the plugin refused or could not take (unknown class or method, arguments that match no
// signature, an exception inside the plugin).
class PluginError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PluginObject {
 public:
  virtual ~PluginObject() = default;
  // Both throw PluginError; no result is read.
  virtual void Call(const std::string& method, const PluginArgs& args) = 0;
  virtual void CallStatic(const std::string& method, const PluginArgs& args) = 0;
};

class DeviceBridge {
 public:
  virtual ~DeviceBridge() = default;
  // Throws PluginError.
  virtual std::unique_ptr<PluginObject> NewObject(const std::string& className, const PluginArgs& args) = 0;

  // The bridge of this platform: JNI on Android, and on the desktop once a Java VM was attached
  // (the JVM tests); the stand-in plugin otherwise.
  static DeviceBridge& Current();
  static bool IsJni();
  // At the SDK's start: false, with an error logged, when this process runs a Java VM that the
  // platform layer has not handed over (every device call would fail).
  static bool CheckAttached();
};

}  // namespace sdk
