#pragma once
// The stand-in ad networks, set to answer at once and fill every load or none.
#include "packages/adnet_shared/ad_screen.h"
#include "tests/support/stand_in_networks.h"

namespace e2e {

inline void SetVideoFill(int percent) {
  for (adnet::Network* n : StandInNetworks()) {
    n->Reset();
    n->Configure([percent](adnet::Behaviour& b) {
      b.synchronous = true;
      b.latencyMs = 0;
      b.fillPercent = percent;
    });
  }
  adnet::AdScreen::Clear();
}

}  // namespace e2e
