#pragma once
// What network A's loads carry: the devices that must receive test ads only.
#include <string>
#include <vector>

namespace adnet_a {

struct AdRequest {
  std::vector<std::string> testDeviceIds;

  AdRequest& AddTestDevice(std::string id) {
    testDeviceIds.push_back(std::move(id));
    return *this;
  }
};

}  // namespace adnet_a
