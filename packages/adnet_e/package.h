#pragma once
// Network E's package: it hands out banner and full-screen ad objects; what it shows is chosen
// by the package itself, so no ids are passed.
#include <memory>

#include "packages/adnet_e/banner.h"
#include "packages/adnet_e/full_screen_ad.h"
#include "packages/adnet_shared/network.h"

namespace adnet_e {

class Package {
 public:
  static std::unique_ptr<Banner> NewBanner();
  static std::unique_ptr<FullScreenAd> NewFullScreenAd();
  // The player's consent to personalised ads, and whether the app is directed at children.
  static void SetUserConsent(bool consent, bool childDirected);
};

adnet::Network& Network();

}  // namespace adnet_e
