/*
 * Checks the arguments of a call before they are used, and reports a mismatch as a PluginFault
 * that names the expected signature.
 */
#include "packages/device_plugin/plugin_values.h"

namespace device_plugin {

void ExpectCount(const Args& args, std::size_t count, const std::string& signature) {
  if (args.size() != count)
    throw PluginFault("NoSuchMethodError: no " + signature + " taking " + std::to_string(args.size()) + " arguments");
}

std::shared_ptr<Proxy> ListenerAt(const Args& args, std::size_t index, const std::string& interfaceName,
                                  const std::string& signature) {
  const auto& proxy = ArgAt<std::shared_ptr<Proxy>>(args, index, signature);
  // A null proxy still has the right variant type and passes ArgAt, so it must be caught before
  // its interface name is asked for.
  if (!proxy || proxy->InterfaceName() != interfaceName)
    throw PluginFault("NoSuchMethodError: " + signature + " needs an implementation of " + interfaceName);
  return proxy;
}

}  // namespace device_plugin
