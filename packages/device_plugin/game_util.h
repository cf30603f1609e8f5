#pragma once
// com.zenko.plugin.util.GameUtil: vibration. A desktop has no motor, so a vibration is logged and
// handed to the jolt handler the platform layer sets (a short shake of the window).
#include <functional>

#include "packages/device_plugin/plugin_instance.h"

namespace device_plugin {

class GameUtil : public PluginInstance {
 public:
  static constexpr const char* kClassName = "com.zenko.plugin.util.GameUtil";
  static constexpr int kMaxAmplitude = 255;

  // GameUtil()
  explicit GameUtil(const Args& args);
  // The class has static methods only.
  void Call(const std::string& method, const Args& args) override;

  // vibrate(Activity, int lengthMs, int amplitude). A length under 1 ms does nothing; the
  // amplitude is held to 1..255.
  static void vibrate(const Args& args);

  using JoltHandler = std::function<void(int lengthMs, int amplitude)>;
  // Set and called on the main thread.
  static void SetJoltHandler(JoltHandler handler);
};

}  // namespace device_plugin
