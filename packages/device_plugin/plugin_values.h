#pragma once
// What crosses into the desktop device plugin: the values of calls and callbacks, the host
// activity, and the callback proxies the app hands over. A call that matches no class, method or
// signature fails as the Android runtime would, with a PluginFault naming what was missing.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace device_plugin {

// The host activity, passed first to every constructor and call that needs one.
struct Activity {};

using Value = std::variant<std::string, bool, int, float>;

// A callback object implementing one of the plugin's listener interfaces. The plugin calls its
// methods by name, on any thread.
class Proxy {
 public:
  virtual ~Proxy() = default;
  virtual const std::string& InterfaceName() const = 0;
  virtual void Invoke(const std::string& method, const std::vector<Value>& args) = 0;
};

using Arg = std::variant<std::string, bool, int, float, Activity, std::shared_ptr<Proxy>>;
using Args = std::vector<Arg>;

class PluginFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Checks that the arguments match `signature` (e.g. "showNative(String, float, float, float,
// float)"); throws PluginFault naming it otherwise.
void ExpectCount(const Args& args, std::size_t count, const std::string& signature);

template <class T>
const T& ArgAt(const Args& args, std::size_t index, const std::string& signature) {
  if (index >= args.size() || !std::holds_alternative<T>(args[index]))
    throw PluginFault("NoSuchMethodError: no " + signature + " for these arguments");
  return std::get<T>(args[index]);
}

// The proxy argument at `index`, which must implement `interfaceName`.
std::shared_ptr<Proxy> ListenerAt(const Args& args, std::size_t index, const std::string& interfaceName,
                                  const std::string& signature);

}  // namespace device_plugin
