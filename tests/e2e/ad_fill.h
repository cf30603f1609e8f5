#pragma once
// The stand-in ad networks, set to answer at once and fill every load or none.
#include <vector>

#include "packages/adnet_a/network_a.h"
#include "packages/adnet_b/network_b.h"
#include "packages/adnet_d/package.h"
#include "packages/adnet_e/package.h"
#include "packages/adnet_shared/ad_screen.h"

namespace e2e {

inline std::vector<adnet::Network*> StandInNetworks() {
  return {&adnet_a::Network(), &adnet_b::Network(), &adnet_d::Network(), &adnet_e::Network()};
}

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
