#pragma once
// The cloud stand-in on a data folder of its own, as at a fresh process start, answering
// synchronously unless a test says otherwise.
#include <gtest/gtest.h>

#include "engine/store/data_folder.h"
#include "engine/store/resources.h"
#include "packages/cloud/test_control.h"
#include "tests/support/temp_dir.h"

class CloudStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DataFolder::Set(data.Path());
    engine::Resources::SetRoot(BRIXEL_ASSETS_DIR);
    nimbra::testing::Reset();
    nimbra::testing::Configure([](nimbra::Settings& s) { s.synchronous = true; });
  }
  void TearDown() override {
    nimbra::testing::Reset();
    engine::DataFolder::Set("");
  }

  TempDir data;
};
