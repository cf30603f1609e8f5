#include "packages/cloud/messaging.h"

#include <mutex>
#include <optional>
#include <random>

#include "packages/cloud/package_state.h"
#include "packages/stand_in/seed.h"

namespace nimbra {
namespace {

struct State {
  std::mutex mutex;
  bool registrationEnabled = false;
  std::optional<std::string> token;  // issued
  Event<TokenReceivedEventArgs> tokenReceived;
  Event<MessageReceivedEventArgs> messageReceived;
};

State& TheState() {
  // Never destroyed: the package's threads may still reach it while the process exits.
  static State* state = new State;
  return *state;
}

// Shaped like a real registration token: an instance part, a colon, a long random tail.
std::string FreshToken() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::mt19937_64 random(stand_in::SeedFor("push token"));
  std::uniform_int_distribution<int> pick(0, 63);
  std::string token;
  for (int i = 0; i < 22; ++i) token += kAlphabet[pick(random)];
  token += ':';
  for (int i = 0; i < 140; ++i) token += kAlphabet[pick(random)];
  return token;
}

// On the package's thread: issues the token and hands it to every subscriber.
void Register(const std::string& token) {
  State& s = TheState();
  {
    std::lock_guard lock(s.mutex);
    // Switching off and on again queues another Register, but the first token stands and is not
    // raised twice.
    if (s.token) return;
    s.token = token;
  }
  // Raised after the lock is released, because a handler may call SubscribeTokenReceived, which
  // takes the same mutex.
  s.tokenReceived.Raise({token});
}

}  // namespace

void Messaging::SetTokenRegistrationOnInitEnabled(bool enabled) {
  State& s = TheState();
  {
    std::lock_guard lock(s.mutex);
    if (s.registrationEnabled == enabled) return;
    s.registrationEnabled = enabled;
  }
  if (!enabled) return;
  const std::string token = detail::PackageState::Get().CurrentSettings().pushToken.value_or(FreshToken());
  detail::PackageState::Get().Answer([token] { Register(token); });
}

SubscriptionId Messaging::SubscribeTokenReceived(Event<TokenReceivedEventArgs>::Handler handler) {
  State& s = TheState();
  const SubscriptionId id = s.tokenReceived.Subscribe(std::move(handler));
  std::optional<std::string> issued;
  {
    std::lock_guard lock(s.mutex);
    issued = s.token;
  }
  if (issued) detail::PackageState::Get().Answer([id, token = *issued] { TheState().tokenReceived.RaiseTo(id, {token}); });
  return id;
}

void Messaging::UnsubscribeTokenReceived(SubscriptionId id) { TheState().tokenReceived.Unsubscribe(id); }

SubscriptionId Messaging::SubscribeMessageReceived(Event<MessageReceivedEventArgs>::Handler handler) {
  return TheState().messageReceived.Subscribe(std::move(handler));
}

void Messaging::UnsubscribeMessageReceived(SubscriptionId id) { TheState().messageReceived.Unsubscribe(id); }

namespace detail {

void DeliverMessage(const Message& message) {
  PackageState::Get().Answer([message] { TheState().messageReceived.Raise({message}); });
}

void ResetMessaging() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.registrationEnabled = false;
  s.token.reset();
  s.tokenReceived.Clear();
  s.messageReceived.Clear();
}

std::size_t MessagingSubscribers() {
  return TheState().messageReceived.SubscriberCount() + TheState().tokenReceived.SubscriberCount();
}

}  // namespace detail
}  // namespace nimbra
