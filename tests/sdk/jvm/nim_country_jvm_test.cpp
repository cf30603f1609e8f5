// NIMhelper's country request over JNI, as a phone makes it at start.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "tests/sdk/jvm/java_vm.h"
#include "tests/sdk/nim_fixture.h"

namespace jvmtest {
namespace {

using engine::Preferences;
using sdk::NIMhelper;

class NimCountry : public NimScene {
 protected:
  void SetUp() override {
    NimScene::SetUp();
    StandIns::Reset();
  }
};

TEST_F(NimCountry, ThePluginsAnswerIsStoredInLowerCaseWheneverItComes) {
  for (const char* answer : {"during", "thread"}) {
    SCOPED_TRACE(answer);
    StartOver();
    StandIns::Set("answer", answer);
    StandIns::Set("country", "US");
    engine::LogCapture log;
    NIMhelper& nim = Launch();
    EXPECT_EQ(StandIns::TakeCalls(), "getCountryCode false");
    ASSERT_TRUE(FramesUntil([&] { return nim.countryId == "us"; }));
    EXPECT_EQ(Preferences::GetString(NIMhelper::kCountryKey), "us");
    EXPECT_TRUE(log.Contains("mysdk: countryId=us"));
  }
}

// The request's failure is told and falls back to "default" for this run only.
TEST_F(NimCountry, AJavaExceptionLeavesTheDefaultInMemoryAndNothingStored) {
  struct Case {
    const char* answer;
    const char* told;
  };
  const Case cases[] = {
      {"throw",
       "mysdk: ex=com.zenko.plugin.util.DeviceUtil.getCountryCode: java.lang.IllegalStateException: "
       "no telephony service"},
      {"throw-undescribable", "mysdk: ex=com.zenko.plugin.util.DeviceUtil.getCountryCode: a Java exception"},
      {"throw-without-description", "mysdk: ex=com.zenko.plugin.util.DeviceUtil.getCountryCode: a Java exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    StartOver();
    StandIns::Set("answer", c.answer);
    engine::LogCapture log;
    NIMhelper& nim = Launch();
    Frames(2);
    EXPECT_EQ(log.Count(c.told), 1u);
    EXPECT_EQ(nim.countryId, "default");
    EXPECT_FALSE(Preferences::HasKey(NIMhelper::kCountryKey));
  }
}

}  // namespace
}  // namespace jvmtest
