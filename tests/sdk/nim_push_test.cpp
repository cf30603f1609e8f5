#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "packages/cloud/test_control.h"
#include "tests/sdk/nim_fixture.h"

namespace {

using engine::LogCapture;
using engine::Preferences;
using sdk::NIMhelper;

using NimPush = NimScene;

const std::string kLongToken = "k3Rt9qZ0bXw:a-long-registration-token-handed-out-by-the-push-service";

TEST_F(NimPush, TheTokenIsStoredAndLoggedMaskedAnEmptyOneNeitherKeptNorStored) {
  struct Case {
    std::string token;
    std::string logged;
    bool kept;
  };
  // The long token is logged as its first six characters and an ellipsis. The six-character one
  // shows just the ellipsis, since its prefix would be the whole token.
  const Case cases[] = {
      {kLongToken, "mysdk: Token: k3Rt9q\u2026", true},
      {"abcdef", "mysdk: Token: \u2026", true},
      {"", "mysdk: Token: ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    StartOver();
    // Must follow `StartOver`, which empties the data folder, and precede `Launch`. It lets the
    // empty-token row show that an earlier token survives.
    Preferences::SetString(NIMhelper::kPushTokenKey, "earlier-token");
    nimbra::testing::Configure([&](nimbra::Settings& s) { s.pushToken = c.token; });
    LogCapture log;
    NIMhelper& nim = Launch();

    EXPECT_EQ(log.Count(c.logged), 1u);
    const std::string kept = c.kept ? c.token : "earlier-token";
    EXPECT_EQ(nim.gcm_id, kept);
    EXPECT_EQ(Preferences::GetString(NIMhelper::kPushTokenKey), kept);
    // An empty string is found at position 0 of every line, so the search below would fail for it.
    if (c.token.empty()) continue;
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(c.token), std::string::npos) << line;
  }
}

TEST_F(NimPush, TheStoredTokenIsRestoredAtCreation) {
  Preferences::SetString(NIMhelper::kPushTokenKey, "restored-token");
  // With the dependencies missing, messaging does not start, so the value can only have come from
  // the store.
  nimbra::testing::Configure([](nimbra::Settings& s) { s.dependencyStatus = nimbra::DependencyStatus::Missing; });
  EXPECT_EQ(Launch().gcm_id, "restored-token");
}

TEST_F(NimPush, AReceivedMessageLogsItsSenderAndData) {
  struct Case {
    nimbra::Message message;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{"", {}}, {"mysdk: Receied a new message"}},
      {{"1234567890", {}}, {"mysdk: Receied a new message", "mysdk: from: 1234567890"}},
      {{"", {{"b", "2"}, {"a", "1"}}}, {"mysdk: Receied a new message", "mysdk: data:", "mysdk: a: 1", "mysdk: b: 2"}},
  };
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE("from \"" + c.message.from + "\", " + std::to_string(c.message.data.size()) + " data");
    LogCapture log;
    nimbra::testing::SendMessage(c.message);
    Frames(1);
    EXPECT_EQ(log.Lines(), c.lines);
  }
}

TEST_F(NimPush, ADestroyedInstanceHearsNoMoreMessages) {
  NIMhelper& nim = Launch();
  ASSERT_EQ(nimbra::testing::MessagingSubscribers(), 2u);  // messages and tokens
  world->Destroy(nim.node());
  EXPECT_EQ(nimbra::testing::MessagingSubscribers(), 0u);
  Frames(1);
  LogCapture log;
  nimbra::testing::SendMessage({"sender", {{"k", "v"}}});
  Frames(2);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
