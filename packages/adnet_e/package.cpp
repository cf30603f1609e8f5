#include "packages/adnet_e/package.h"

namespace adnet_e {

std::unique_ptr<Banner> Package::NewBanner() { return std::make_unique<Banner>(); }

std::unique_ptr<FullScreenAd> Package::NewFullScreenAd() { return std::make_unique<FullScreenAd>(); }

void Package::SetUserConsent(bool consent, bool childDirected) { Network().SetPrivacy({consent, childDirected}); }

adnet::Network& Network() {
  static adnet::Network network("e", "Network E");
  return network;
}

}  // namespace adnet_e
