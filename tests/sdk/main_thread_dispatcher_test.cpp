#include "sdk/device/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/device/service_boundary.h"
#include "tests/sdk/sdk_world.h"

namespace sdktest {
namespace {

using sdk::MainThreadDispatcher;

class DispatcherTest : public SdkWorld {
 protected:
  std::vector<std::string> ran;
};

TEST_F(DispatcherTest, ActionsRunInTheNextDrainInTheOrderQueued) {
  MainThreadDispatcher::Instance().Enqueue([this] { ran.push_back("first"); });
  MainThreadDispatcher::Instance().Enqueue([this] { ran.push_back("second"); });
  EXPECT_TRUE(ran.empty());
  Steps(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(MainThreadDispatcher::Pending(), 0u);
}

TEST_F(DispatcherTest, AnActionQueuedByAnActionRunsInTheSameDrain) {
  MainThreadDispatcher::Instance().Enqueue([this] {
    ran.push_back("outer");
    MainThreadDispatcher::Instance().Enqueue([this] { ran.push_back("inner"); });
  });
  Steps(1);
  // One step yields both entries, so the drain must pick up work added while it is running. A
  // drain over a snapshot of the queue would leave just "outer" here.
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(DispatcherTest, AFailingActionEndsOnlyItself) {
  MainThreadDispatcher::Instance().Enqueue([] { throw std::runtime_error("boom"); });
  MainThreadDispatcher::Instance().Enqueue([this] { ran.push_back("after"); });
  // The exception has to be caught around the single action: "after" still runs in this same step,
  // and the error's text ends up in the log.
  Steps(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
  EXPECT_TRUE(log.Contains("boom"));
}

// The coroutine holds a plain pointer, so the list must outlive the second half, which runs a
// frame after the first.
engine::Routine TwoFrames(std::vector<std::string>* ran) {
  ran->push_back("started");
  co_await engine::NextFrame();
  ran->push_back("resumed");
}

TEST_F(DispatcherTest, AQueuedRoutineStartsInTheDrainAndRunsOnTheDispatcher) {
  MainThreadDispatcher::Instance().Enqueue(TwoFrames(&ran));
  EXPECT_TRUE(ran.empty());
  Steps(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"started"}));
  Steps(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"started", "resumed"}));
}

TEST_F(DispatcherTest, ALaterDuplicateDestroysItselfAndTheFirstStays) {
  Add<MainThreadDispatcher>("MainThreadDispatcher");
  Steps(1);
  // The fixture's dispatcher came first, so it must still be the instance after the second one has
  // had a frame to remove itself.
  EXPECT_EQ(&MainThreadDispatcher::Instance(), dispatcher);
  EXPECT_EQ(world.FindObjects<MainThreadDispatcher>().size(), 1u);
}

TEST(DispatcherInstanceTest, WithoutADispatcherInstanceRaisesAndExistsIsFalse) {
  engine::World sceneWithoutDispatcher;
  EXPECT_FALSE(MainThreadDispatcher::Exists());
  try {
    MainThreadDispatcher::Instance();
    FAIL() << "no error raised";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("No MainThreadDispatcher object was found"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("add one to the first scene"), std::string::npos);
  }
}

TEST(DispatcherInstanceTest, TheInstanceEndsWithItsWorld) {
  {
    engine::World world;
    world.CreateNode("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
    // No frame has been stepped yet: adding the component is enough to register the instance.
    EXPECT_TRUE(MainThreadDispatcher::Exists());
  }
  EXPECT_FALSE(MainThreadDispatcher::Exists());
  EXPECT_THROW(MainThreadDispatcher::Instance(), std::runtime_error);
}

// A package answering after the app has shut down is no set-up fault: the boundary drops it
// quietly. A later world that really lacks the dispatcher still hears about it.
TEST(DispatcherInstanceTest, AfterShutdownWorkIsDroppedQuietlyButAMissingDispatcherIsStillAnError) {
  const auto handOver = [] { sdk::CatchAndLog([] { MainThreadDispatcher::Instance().Enqueue([] {}); }); };
  {
    engine::World world;
    world.CreateNode("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
  }
  engine::LogCapture log;
  handOver();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(MainThreadDispatcher::ShutDown());
  engine::World withoutDispatcher;
  handOver();
  EXPECT_TRUE(log.Contains("mysdk: ex=No MainThreadDispatcher object was found in the scene"));
}

}  // namespace
}  // namespace sdktest
