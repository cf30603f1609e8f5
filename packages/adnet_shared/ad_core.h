#pragma once
// What a stand-in ad object keeps apart from itself, so that answers and showings still on the
// network's thread outlive it safely: its events, whether it is still wanted and whether an ad is
// loaded.
#include <atomic>
#include <memory>
#include <string>

#include "packages/adnet_shared/event.h"
#include "packages/adnet_shared/network.h"

namespace adnet {

template <class Events>
struct AdCore {
  Events events;
  std::atomic<bool> alive{true};  // load answers only: a showing under way still reports
  std::atomic<bool> loaded{false};
};

// Asks the network for an ad: a fill raises `loaded`, no fill raises `failedToLoad` with
// "no fill". An object let go in the meantime hears nothing.
template <class Core, class Events>
void RequestAd(Network& network, std::shared_ptr<Core> core, Event<std::string> Events::*failedToLoad) {
  network.AnswerLoad([core = std::move(core), failedToLoad](bool filled) {
    if (!core->alive) return;
    core->loaded = filled;
    if (filled)
      core->events.loaded.Raise();
    else
      (core->events.*failedToLoad).Raise("no fill");
  });
}

}  // namespace adnet
