#include "sdk/device/game_helper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "packages/device_plugin/game_util.h"
#include "sdk/device/url_opener.h"
#include "tests/sdk/sdk_world.h"

namespace sdktest {
namespace {

using sdk::GameHelper;

class GameHelperTest : public SdkWorld {
 protected:
  GameHelperTest() {
    sdk::UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
    device_plugin::GameUtil::SetJoltHandler([this](int length, int amplitude) { jolts.emplace_back(length, amplitude); });
  }
  // The handlers are set globally and capture this fixture, so they are removed before it goes
  // away; a later call would otherwise write into destroyed vectors.
  ~GameHelperTest() override {
    sdk::UrlOpener::SetHandler(nullptr);
    device_plugin::GameUtil::SetJoltHandler(nullptr);
  }

  std::vector<std::string> opened;
  std::vector<std::pair<int, int>> jolts;
};

TEST_F(GameHelperTest, StoreLinksAreFormedFromTheSettings) {
  struct Case {
    const char* overrideFile;  // in the data folder; nullptr: none
    const char* store;
    const char* web;
  };
  const Case cases[] = {
      {nullptr, "market://details?id=com.zenko.brixel", "https://store.example.com/store/apps/details?id=com.zenko.brixel"},
      {R"({"app_package_id": "com.zenko.brixel.beta", "store_web_host": "apps.example.org"})",
       "market://details?id=com.zenko.brixel.beta", "https://apps.example.org/store/apps/details?id=com.zenko.brixel.beta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overrideFile ? c.overrideFile : "no override file");
    if (c.overrideFile) WriteRaw(dir.Join("sdk_settings.json"), c.overrideFile);
    auto* helper = Add<GameHelper>("GameHelper");
    EXPECT_EQ(GameHelper::Instance(), helper);
    EXPECT_EQ(helper->getlinkStore(), c.store);
    EXPECT_EQ(helper->getlinkHttpStore(), c.web);
    helper->rate();
    EXPECT_EQ(opened.back(), c.store);
    world.Destroy(helper->node());
  }
}

TEST_F(GameHelperTest, StoreAndSocialPagesOpenAndAFailureIsLogged) {
  auto* helper = Add<GameHelper>("GameHelper");
  helper->gotoStore("com.zenko.other");
  helper->openFanpage("brixel");
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.zenko.other", "https://social.example.com/brixel"}));

  // Replaces the recording handler. The exception must end inside rate() as a log line, since a
  // throw out of it would fail the test.
  sdk::UrlOpener::SetHandler([](const std::string&) { throw std::runtime_error("no app for this link"); });
  helper->rate();
  EXPECT_EQ(log.Count("mysdk: ex=no app for this link"), 1u);
}

TEST_F(GameHelperTest, VibrateGoesThroughThePluginUnchanged) {
  auto* helper = Add<GameHelper>("GameHelper");
  helper->Vibrate(60, 100);
  EXPECT_EQ(log.Count("mysdk Vibrate 1"), 1u);
  EXPECT_EQ(jolts, (std::vector<std::pair<int, int>>{{60, 100}}));
}

}  // namespace
}  // namespace sdktest
