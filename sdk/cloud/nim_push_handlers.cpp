// NIMhelper's push messaging: the registration token and received messages arrive on the
// package's thread and are handled on the main thread.
#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "sdk/cloud/main_thread_handoff.h"
#include "sdk/cloud/nim_helper.h"
#include "sdk/device/service_boundary.h"

namespace sdk {
namespace {

using engine::Log;

constexpr std::size_t kShownTokenChars = 6;

// The token is a credential: the log shows only enough of it to tell tokens apart.
std::string Masked(const std::string& token) {
  // An empty token logs as nothing and one of up to six characters as the ellipsis alone, so a
  // short token is not shown whole: "abcdef" gives "…", "abcdefgh" gives "abcdef…".
  if (token.empty()) return "";
  return (token.size() > kShownTokenChars ? token.substr(0, kShownTokenChars) : "") + "\u2026";
}

}  // namespace

void NIMhelper::SubscribePushHandlers() {
  const MainThreadHandoff handoff = MainThreadHandoff::Here();
  const engine::Ref<NIMhelper> self(this);
  nimbra::Messaging::SetTokenRegistrationOnInitEnabled(true);
  // The returned id is kept because UnsubscribePushHandlers needs it to remove this handler.
  tokenSubscription_ = nimbra::Messaging::SubscribeTokenReceived([self, handoff](const auto& token) {
    CatchAndLog([&] {
      // The token is captured by value: the reference belongs to the package's callback, which may
      // have returned before the main thread runs this.
      handoff.Run([self, token] {
        if (NIMhelper* nim = self.Get()) CatchAndLog([&] { nim->OnTokenReceived(token); });
      });
    });
  });
  messageSubscription_ = nimbra::Messaging::SubscribeMessageReceived([self, handoff](const auto& message) {
    CatchAndLog([&] {
      handoff.Run([self, message] {
        if (NIMhelper* nim = self.Get()) CatchAndLog([&] { nim->OnMessageReceived(message); });
      });
    });
  });
}

void NIMhelper::UnsubscribePushHandlers() {
  // Zero stands for no subscription, so this can run on an object that never subscribed, such as a
  // duplicate, and a second call does nothing.
  if (messageSubscription_) nimbra::Messaging::UnsubscribeMessageReceived(messageSubscription_);
  if (tokenSubscription_) nimbra::Messaging::UnsubscribeTokenReceived(tokenSubscription_);
  messageSubscription_ = tokenSubscription_ = 0;
}

void NIMhelper::OnTokenReceived(const nimbra::TokenReceivedEventArgs& token) {
  Log::Info("mysdk: Token: " + Masked(token.token));
  // An empty token is logged but does not overwrite the last good one, in memory or in the
  // preferences.
  if (token.token.empty()) return;
  gcm_id = token.token;
  // OnCreate reads this key back, so the token is known at the next start before the package
  // delivers one.
  engine::Preferences::SetString(kPushTokenKey, gcm_id);
}

void NIMhelper::OnMessageReceived(const nimbra::MessageReceivedEventArgs& received) {
  const nimbra::Message& message = received.message;
  Log::Info("mysdk: Receied a new message");
  if (!message.from.empty()) Log::Info("mysdk: from: " + message.from);
  // Messages are only logged; one without key-value data ends here, after its sender.
  if (message.data.empty()) return;
  Log::Info("mysdk: data:");
  for (const auto& [key, value] : message.data) Log::Info("mysdk: " + key + ": " + value);
}

}  // namespace sdk
