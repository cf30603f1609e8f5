#pragma once
// Push messaging: a registration token once registration is on, and received messages. Both
// events are raised on the package's thread. A handler subscribed after the token was issued is
// handed the current token too.
#include <map>
#include <string>

#include "packages/cloud/event.h"

namespace nimbra {

struct TokenReceivedEventArgs {
  std::string token;
};

struct Message {
  std::string from;
  std::map<std::string, std::string> data;
};

struct MessageReceivedEventArgs {
  Message message;
};

class Messaging {
 public:
  static void SetTokenRegistrationOnInitEnabled(bool enabled);

  static SubscriptionId SubscribeTokenReceived(Event<TokenReceivedEventArgs>::Handler handler);
  static void UnsubscribeTokenReceived(SubscriptionId id);
  static SubscriptionId SubscribeMessageReceived(Event<MessageReceivedEventArgs>::Handler handler);
  static void UnsubscribeMessageReceived(SubscriptionId id);
};

namespace detail {
// The push service sending a message to this device.
void DeliverMessage(const Message& message);
// Forgets the token, the switch and every subscriber.
void ResetMessaging();
// Handlers subscribed to received messages and to new tokens, together.
std::size_t MessagingSubscribers();
}  // namespace detail

}  // namespace nimbra
