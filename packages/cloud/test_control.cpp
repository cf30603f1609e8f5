#include "packages/cloud/test_control.h"

#include "packages/cloud/remote_config.h"
#include "packages/cloud/package_state.h"

namespace nimbra::testing {

void Reset() {
  // Queued answers go first, so they cannot refill the state cleared below.
  detail::PackageState::Get().Reset();
  detail::ResetMessaging();
  detail::ResetRemoteConfig();
}

void Configure(const std::function<void(Settings&)>& change) { detail::PackageState::Get().Configure(change); }

void SendMessage(const Message& message) { detail::DeliverMessage(message); }

int FetchCount() { return detail::FetchCount(); }

std::size_t MessagingSubscribers() { return detail::MessagingSubscribers(); }

}  // namespace nimbra::testing
