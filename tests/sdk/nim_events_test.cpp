/*
 * Follows logged events from `NIMhelper` to the analytics file and checks which ones are dropped.
 * `EventNames` reads the file back as one JSON object per line and keeps the names in file order.
 * The cases differ in the state at the time of the call: services up, dependency check unanswered,
 * or dependencies disabled.
 */
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/json.h"
#include "packages/cloud/analytics.h"
#include "packages/cloud/test_control.h"
#include "tests/sdk/nim_fixture.h"

namespace {

using sdk::NIMhelper;

class NimEvents : public NimScene {
 protected:
  std::vector<std::string> EventNames() const {
    std::istringstream in(ReadRaw(data.Join(nimbra::Analytics::kFileName)));
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) names.push_back(engine::Json::parse(line).at("name"));
    return names;
  }
};

TEST_F(NimEvents, OnceReadyEventsReachTheAnalyticsFileAfterTheLoginEvent) {
  NIMhelper& nim = Launch();
  nim.logEvent("GameOver");
  nim.logEvent("Show_ads_full");
  nim.logEvent("Show_ads_full_AdsNetC");
  // The test never logs "login" itself; it comes from the launch and must precede the test's own
  // events.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"login", "GameOver", "Show_ads_full", "Show_ads_full_AdsNetC"}));
}

TEST_F(NimEvents, AnEventBeforeReadinessReachesNothing) {
  nimbra::testing::Configure([](nimbra::Settings& s) {
    s.synchronous = false;
    // A minute of latency keeps the check unanswered during the two frames stepped here.
    s.latencyMs = 60000;
  });
  // `Launch` would already step the first frame, so the scene is built by hand to log an event
  // before the start step.
  world = std::make_unique<engine::World>();
  world->RegisterScene("Gameplay", BuildScene);
  world->LoadScene("Gameplay");
  NIMhelper& nim = *NIMhelper::Instance();
  engine::LogCapture log;
  nim.logEvent("game_over");  // before the start step
  Frames(2);
  nim.logEvent("Restart_in_pause");  // waiting for the dependency check
  EXPECT_EQ(nim.statusInitNim, 0);
  EXPECT_TRUE(EventNames().empty());
  // An early event must be dropped quietly, not by way of an exception that ends up in the log.
  EXPECT_FALSE(log.Contains("mysdk: ex="));
}

TEST_F(NimEvents, WithoutItsDependenciesEventsAreDropped) {
  nimbra::testing::Configure([](nimbra::Settings& s) { s.dependencyStatus = nimbra::DependencyStatus::Disabled; });
  Launch().logEvent("GameOver");
  EXPECT_TRUE(EventNames().empty());
}

}  // namespace
