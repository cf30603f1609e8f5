#pragma once
// The stand-in ad networks on a data folder of their own, as at a fresh process start.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "packages/adnet_a/network_a.h"
#include "packages/adnet_b/network_b.h"
#include "packages/adnet_d/banner.h"
#include "packages/adnet_d/package.h"
#include "packages/adnet_e/package.h"
#include "packages/adnet_shared/ad_screen.h"
#include "tests/support/stand_in_networks.h"
#include "tests/support/temp_dir.h"

class AdNetStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DataFolder::Set(data.Path());
    ResetAll();
  }
  void TearDown() override {
    ResetAll();
    engine::DataFolder::Set("");
  }

  static void ResetAll() {
    for (adnet::Network* n : StandInNetworks()) {
      n->Configure([](adnet::Behaviour& b) { b.synchronous = true; });
      n->Reset();
    }
    adnet_d::Package::Reset();
    adnet_d::Banner::Reset();
    adnet::AdScreen::Clear();
  }

  // Answers at once, always filling, with the shortest countdown.
  static void Synchronous(adnet::Network& n) {
    n.Configure([](adnet::Behaviour& b) {
      b.synchronous = true;
      b.fillPercent = 100;
      b.latencyMs = 0;
      b.adSeconds = 1;
    });
  }

  TempDir data;
  engine::LogCapture log;
};
