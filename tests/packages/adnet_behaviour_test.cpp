#include <gtest/gtest.h>

#include <filesystem>

#include "packages/adnet_shared/behaviour.h"
#include "tests/packages/adnet_fixture.h"

namespace {

using adnet::Behaviour;
using adnet::RewardOutcome;

class AdNetBehaviour : public AdNetStandIn {
 protected:
  void Write(const std::string& text) { WriteRaw(data.Join(Behaviour::kFileName), text); }
};

TEST_F(AdNetBehaviour, DefaultsMakeAdsWork) {
  // No file has been written in this data folder, so these values are the built-in defaults.
  const Behaviour b = Behaviour::Load("a");
  EXPECT_GE(b.fillPercent, 80);
  EXPECT_LE(b.latencyMs, 2000);
  EXPECT_TRUE(b.loadAnswers);
  EXPECT_FALSE(b.showFails);
  EXPECT_EQ(b.reward, RewardOutcome::Player);
  EXPECT_FALSE(b.synchronous);
}

TEST_F(AdNetBehaviour, EachNetworkReadsItsOwnSection) {
  Write(R"({"a": {"fill_percent": 0, "latency_ms": 10, "load_answers": false, "show_fails": true,
                  "reward": "skipped", "ad_seconds": 3, "synchronous": true},
            "b": {"reward": "earned"}})");
  const Behaviour a = Behaviour::Load("a");
  EXPECT_EQ(a.fillPercent, 0);
  EXPECT_EQ(a.latencyMs, 10);
  EXPECT_FALSE(a.loadAnswers);
  EXPECT_TRUE(a.showFails);
  EXPECT_EQ(a.reward, RewardOutcome::Skipped);
  EXPECT_EQ(a.adSeconds, 3);
  EXPECT_TRUE(a.synchronous);
  EXPECT_EQ(Behaviour::Load("b").reward, RewardOutcome::Earned);
  // The file has no section for this name, which leaves the defaults in force instead of settings
  // from another section.
  EXPECT_EQ(Behaviour::Load("e").fillPercent, Behaviour{}.fillPercent);
}

TEST_F(AdNetBehaviour, BadValuesAreLoggedAndKeepTheirDefaults) {
  struct Case {
    const char* member;
    const char* logged;
  };
  // The numbers lie just outside their limits: 101 above 100, -1 below 0, and 0 below 1. The last
  // two members have an unknown word and a wrong type.
  const Case cases[] = {
      {R"("fill_percent": 101)", "\"a.fill_percent\" must be a whole number from 0 to 100"},
      {R"("latency_ms": -1)", "\"a.latency_ms\" must be a whole number from 0 to 60000"},
      {R"("ad_seconds": 0)", "\"a.ad_seconds\" must be a whole number from 1 to 120"},
      {R"("reward": "maybe")", "\"a.reward\" must be \"player\", \"earned\" or \"skipped\""},
      {R"("show_fails": "yes")", "\"a.show_fails\" must be true or false"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so a message logged for an earlier one can't satisfy the check.
    log.Clear();
    // Wraps the member into a whole file, for example {"a": {"fill_percent": 101}}.
    Write(std::string(R"({"a": {)") + c.member + "}}");
    const Behaviour b = Behaviour::Load("a");
    const Behaviour defaults;
    EXPECT_EQ(b.fillPercent, defaults.fillPercent) << c.member;
    EXPECT_EQ(b.latencyMs, defaults.latencyMs) << c.member;
    EXPECT_EQ(b.adSeconds, defaults.adSeconds) << c.member;
    EXPECT_EQ(b.reward, defaults.reward) << c.member;
    EXPECT_EQ(b.showFails, defaults.showFails) << c.member;
    EXPECT_TRUE(log.Contains(c.logged)) << c.member;
  }
}

TEST_F(AdNetBehaviour, BrokenFileIsMovedAsideAndDefaultsUsed) {
  // The first text doesn't parse. The second is valid JSON but an array, and a file without an
  // object at the top is treated the same way.
  for (const char* text : {"{not json", "[1, 2]"}) {
    Write(text);
    EXPECT_EQ(Behaviour::Load("a").fillPercent, Behaviour{}.fillPercent) << text;
    EXPECT_FALSE(std::filesystem::exists(data.Join(Behaviour::kFileName))) << text;
    EXPECT_TRUE(log.Contains("moved aside, defaults used")) << text;
  }
  // Here the file itself is sound and only the section has the wrong type, so the complaint names
  // the section.
  Write(R"({"a": 5})");
  EXPECT_EQ(Behaviour::Load("a").fillPercent, Behaviour{}.fillPercent);
  EXPECT_TRUE(log.Contains("\"a\" must be an object"));
}

}  // namespace
