#pragma once
// The stand-in's control API for tests and tools.
#include <functional>

#include "packages/cloud/messaging.h"
#include "packages/cloud/settings.h"

namespace nimbra::testing {

// As at a fresh process start: answers not yet delivered are dropped; the token, the subscribers
// and the fetched values are forgotten; the settings are read from the data folder again on next
// use.
void Reset();
// Changes the settings in force (after reading them from the data folder, if not yet read).
void Configure(const std::function<void(Settings&)>& change);
// The push service sends this message to the device.
void SendMessage(const Message& message);
// Remote-configuration fetches started since the last reset.
int FetchCount();
// Handlers subscribed to received messages and new tokens.
std::size_t MessagingSubscribers();

}  // namespace nimbra::testing
