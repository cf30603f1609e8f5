#pragma once
// An object of one of the plugin's classes, as the app created it.
#include <string>

#include "packages/device_plugin/plugin_values.h"

namespace device_plugin {

class PluginInstance {
 public:
  virtual ~PluginInstance() = default;
  // Calls an instance method by name; throws PluginFault when none matches.
  virtual void Call(const std::string& method, const Args& args) = 0;
};

}  // namespace device_plugin
