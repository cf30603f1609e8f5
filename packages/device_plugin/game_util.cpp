/*
 * Turns vibrate requests into a log line and a call to one process-wide handler, if set. The class
 * offers only static operations: an instance can be built without arguments, but every instance
 * call throws.
 */
#include "packages/device_plugin/game_util.h"

#include <algorithm>

#include "engine/core/log.h"

namespace device_plugin {
namespace {
GameUtil::JoltHandler& TheJoltHandler() {
  static GameUtil::JoltHandler handler;
  return handler;
}
}  // namespace

GameUtil::GameUtil(const Args& args) { ExpectCount(args, 0, "GameUtil()"); }

void GameUtil::Call(const std::string& method, const Args&) {
  throw PluginFault("NoSuchMethodError: GameUtil." + method + " is not an instance method");
}

void GameUtil::vibrate(const Args& args) {
  const std::string signature = "vibrate(Activity, int, int)";
  ExpectCount(args, 3, signature);
  ArgAt<Activity>(args, 0, signature);
  const int length = ArgAt<int>(args, 1, signature);
  // Amplitude is forced into 1..kMaxAmplitude, so 0 becomes 1, whereas a length below 1 drops the
  // request before the handler sees it.
  const int amplitude = std::clamp(ArgAt<int>(args, 2, signature), 1, kMaxAmplitude);
  if (length < 1) {
    engine::Log::Warning("device_plugin: vibrate for " + std::to_string(length) + " ms ignored");
    return;
  }
  engine::Log::Info("device_plugin: vibrate " + std::to_string(length) + " ms, amplitude " + std::to_string(amplitude));
  // The handler runs on the calling thread before vibrate returns.
  if (TheJoltHandler()) TheJoltHandler()(length, amplitude);
}

void GameUtil::SetJoltHandler(JoltHandler handler) { TheJoltHandler() = std::move(handler); }

}  // namespace device_plugin
