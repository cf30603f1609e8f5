#pragma once
// The stand-in ad networks, every one a test may need to configure or reset.
#include <vector>

#include "packages/adnet_a/network_a.h"
#include "packages/adnet_b/network_b.h"
#include "packages/adnet_d/package.h"
#include "packages/adnet_e/package.h"

inline std::vector<adnet::Network*> StandInNetworks() {
  return {&adnet_a::Network(), &adnet_b::Network(), &adnet_d::Network(), &adnet_e::Network()};
}
