#pragma once
// The plugin's classes by their full names, as the Android runtime resolves them.
#include <memory>
#include <string>

#include "packages/device_plugin/plugin_instance.h"

namespace device_plugin {

// Throws PluginFault for an unknown class or constructor arguments that match no constructor.
std::unique_ptr<PluginInstance> NewInstance(const std::string& className, const Args& args);
// Throws PluginFault for an unknown class or method, or arguments that match no signature.
void CallStatic(const std::string& className, const std::string& method, const Args& args);

}  // namespace device_plugin
