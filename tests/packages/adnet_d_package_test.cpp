/*
 * Drives the adnet_d package through its static calls and compares the events its listener hears,
 * in order. Asking IsReady is what fetches a placement, Show uses it up, and the end of the
 * showing fetches the next one. With the network set to answer synchronously, each result is there
 * when the call returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/packages/adnet_fixture.h"

namespace {

using adnet_d::Package;
using adnet_d::ShowResult;

// Turns each callback into one line of text, so a test can compare the whole sequence, and not
// just the counts, in a single check.
struct Heard : adnet_d::Listener {
  void OnReady(const std::string& id) override { lines.push_back("ready " + id); }
  void OnError(const std::string& message) override { lines.push_back("error " + message); }
  void OnStart(const std::string& id) override { lines.push_back("start " + id); }
  void OnFinish(const std::string& id, ShowResult r) override {
    lines.push_back("finish " + id + " " + adnet_d::ShowResultName(r));
  }
  std::vector<std::string> lines;
};

class AdNetDPackage : public AdNetStandIn {
 protected:
  void SetUp() override {
    AdNetStandIn::SetUp();
    // Comes after the base SetUp, which resets the networks and the package. The same holds for
    // adding the listener.
    Synchronous(adnet_d::Network());
    Package::AddListener(heard);
  }
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(AdNetDPackage, NothingIsReadyBeforeTheStart) {
  EXPECT_FALSE(Package::IsReady("video"));
  EXPECT_EQ(adnet_d::Network().LoadRequests(), 0);
}

TEST_F(AdNetDPackage, PlacementIsFetchedWhenFirstAskedAndAgainAfterEachShowing) {
  Package::Initialize("app", false);
  // The first question starts the fetch and, as the answer is synchronous, already returns true.
  EXPECT_TRUE(Package::IsReady("video"));
  Package::Show("video");
  // Ends the showing without a reward, which the listener hears as Skipped.
  adnet::AdScreen::EndOverlay(false);
  EXPECT_EQ(heard->lines, (std::vector<std::string>{"ready video", "start video", "finish video Skipped", "ready video"}));
  EXPECT_TRUE(Package::IsReady("video"));
  // One request came from the first IsReady and one from the end of the showing. The IsReady just
  // above found the placement ready and added none.
  EXPECT_EQ(adnet_d::Network().LoadRequests(), 2);
}

TEST_F(AdNetDPackage, ShowOfAPlacementNotReadyFinishesFailed) {
  Package::Initialize("app", false);
  // Nothing has asked for the placement yet, so none is loaded. The listener hears an error and
  // also a finish, so code waiting for the end of a showing still gets one.
  Package::Show("video");
  EXPECT_EQ(heard->lines, (std::vector<std::string>{"error placement video is not ready", "finish video Failed"}));
}

TEST_F(AdNetDPackage, PlacementWithoutFillIsAskedForAgainOnTheNextCheck) {
  Package::Initialize("app", false);
  // Overrides the fill of 100 from SetUp, so every request goes unanswered by an ad.
  adnet_d::Network().Configure([](adnet::Behaviour& b) { b.fillPercent = 0; });
  EXPECT_FALSE(Package::IsReady("video"));
  EXPECT_FALSE(Package::IsReady("video"));
  // A failed fetch isn't remembered: each of the two checks made a request of its own.
  EXPECT_EQ(adnet_d::Network().LoadRequests(), 2);
  EXPECT_EQ(heard->lines.front(), "error no fill for placement video");
}

TEST_F(AdNetDPackage, BannerIsPlacedAndHidden) {
  Package::Initialize("app", false);
  adnet_d::Banner::Load();
  ASSERT_TRUE(adnet_d::Banner::IsLoaded());
  adnet_d::Banner::SetPosition(adnet_d::BannerPosition::TopCenter);
  adnet_d::Banner::Show("banner");
  ASSERT_EQ(adnet::AdScreen::Banners().size(), 1u);
  EXPECT_EQ(adnet::AdScreen::Banners()[0].edge, adnet::ScreenEdge::Top);
  adnet_d::Banner::Hide();
  EXPECT_TRUE(adnet::AdScreen::Banners().empty());
  // Hiding takes the banner off the screen but keeps it loaded.
  EXPECT_TRUE(adnet_d::Banner::IsLoaded());
}

}  // namespace
