#include <string>
#include <vector>

#include "packages/cloud/messaging.h"
#include "tests/packages/cloud_fixture.h"

namespace {

using nimbra::Messaging;

class CloudMessaging : public CloudStandIn {
 protected:
  nimbra::SubscriptionId CollectTokens(std::vector<std::string>& into) {
    return Messaging::SubscribeTokenReceived([&into](const nimbra::TokenReceivedEventArgs& e) { into.push_back(e.token); });
  }
};

TEST_F(CloudMessaging, NoTokenUntilRegistrationIsOn) {
  std::vector<std::string> tokens;
  CollectTokens(tokens);
  EXPECT_TRUE(tokens.empty());
  // The waiting handler is called from here, as soon as registration is switched on.
  Messaging::SetTokenRegistrationOnInitEnabled(true);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_GT(tokens[0].size(), 100u);
}

TEST_F(CloudMessaging, AHandlerSubscribedLaterGetsTheSameToken) {
  std::vector<std::string> early, late;
  CollectTokens(early);
  Messaging::SetTokenRegistrationOnInitEnabled(true);
  // Subscribing is enough to receive the existing token. The earlier handler isn't called a second
  // time, so its list stays at one entry.
  CollectTokens(late);
  EXPECT_EQ(late, early);
  EXPECT_EQ(early.size(), 1u);
}

TEST_F(CloudMessaging, TheTokenOfTheSettingsIsHandedOut) {
  // Set before registration is enabled, so this token is handed out in place of a generated one.
  nimbra::testing::Configure([](nimbra::Settings& s) { s.pushToken = "fixed-token-0001"; });
  std::vector<std::string> tokens;
  Messaging::SetTokenRegistrationOnInitEnabled(true);
  CollectTokens(tokens);
  EXPECT_EQ(tokens, std::vector<std::string>{"fixed-token-0001"});
}

TEST_F(CloudMessaging, MessagesReachSubscribersUntilTheyUnsubscribe) {
  std::vector<nimbra::Message> received;
  const auto id =
      Messaging::SubscribeMessageReceived([&](const nimbra::MessageReceivedEventArgs& e) { received.push_back(e.message); });
  nimbra::testing::SendMessage({"sender-1", {{"k", "v"}}});
  Messaging::UnsubscribeMessageReceived(id);
  nimbra::testing::SendMessage({"sender-2", {}});
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].from, "sender-1");
  EXPECT_EQ(received[0].data.at("k"), "v");
}

}  // namespace
