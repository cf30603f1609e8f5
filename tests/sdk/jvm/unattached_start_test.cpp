// A Java VM runs in this process but the platform layer never handed it over: the SDK's start
// says so, and the device services stay on the stand-in plugin rather than half on JNI.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/device/device_bridge.h"
#include "sdk/device/main_thread_dispatcher.h"

namespace {

TEST(UnattachedStart, TheFirstSceneTellsThatTheVmWasNotHandedOver) {
  engine::LogCapture log;
  engine::World world;
  world.CreateNode("MainThreadDispatcher")->AddComponent<sdk::MainThreadDispatcher>();
  world.Step();
  EXPECT_EQ(log.Count("mysdk: the device bridge has no Java VM: the platform layer must call AttachJni on the main "
                      "thread before the first scene; country, vibration and native ads will fail"),
            1u);
  EXPECT_FALSE(sdk::DeviceBridge::IsJni());
}

}  // namespace
