/*
 * Checks what the leaderboard, native-ad and ad-screen packages draw over the running game. Each
 * test opens the board, changes a package's static state and steps the world, since the nodes
 * under PackageOverlays follow that state on the next frame. The two modal overlays are ended by
 * tapping their buttons, and the closing is checked first in the package and a frame later in the
 * scene.
 */
#include "engine/gfx/camera_shake.h"
#include "engine/input/clickable.h"
#include "packages/adnet_shared/ad_screen.h"
#include "packages/device_plugin/game_util.h"
#include "packages/device_plugin/native_ad_cards.h"
#include "packages/games_service/leaderboard_screen.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;

namespace {

TEST_F(GameScene, TheLeaderboardScreenIsAModalOverlayThatItsCloseButtonEnds) {
  Launch();
  RunUntilOpen();
  games_service::LeaderboardScreen::Show();
  world->Step();
  engine::Node* overlay = world->FindNode("PackageOverlays/Leaderboard");
  ASSERT_NE(overlay, nullptr);
  EXPECT_NE(overlay->GetComponent<engine::ModalOverlay>(), nullptr);
  Tap(world->FindNode("PackageOverlays/Leaderboard/Close")->WorldPosition());
  EXPECT_FALSE(games_service::LeaderboardScreen::IsShown());
  world->Step();
  EXPECT_EQ(world->FindNode("PackageOverlays/Leaderboard"), nullptr);
}

TEST_F(GameScene, NativeAdCardsAreDrawnWhileShownAndAVibrationShakesTheView) {
  Launch();
  RunUntilOpen();
  const auto request = device_plugin::NativeAdCards::Request(7);
  // The request handle ties this content to card 7, the id that Remove takes below.
  device_plugin::NativeAdCards::Fill(request, {7, "unit", 0, 0.0151f, 0.9f, 0.3577f, "Title", "Body", "Go"});
  world->Step();
  EXPECT_NE(world->FindNode("PackageOverlays/NativeAdCards/Card"), nullptr);
  device_plugin::NativeAdCards::Remove(7);
  world->Step();
  EXPECT_EQ(world->FindNode("PackageOverlays/NativeAdCards/Card"), nullptr);

  device_plugin::GameUtil::vibrate({device_plugin::Activity{}, 60, 100});
  EXPECT_TRUE(engine::Camera::Main()->node()->GetComponent<engine::CameraShake>()->IsShaking());
}

}  // namespace

namespace {

TEST_F(GameScene, AShownAdIsAModalOverlayWhoseSkipEndsItWithoutTheReward) {
  Launch();
  RunUntilOpen();
  // Ads are held statically, so leftovers are cleared before the test and its own banner after it.
  adnet::AdScreen::Clear();
  // Stays empty until the close callback runs, which tells a skip reported as false from no report
  // at all.
  std::optional<bool> watched;
  ASSERT_TRUE(adnet::AdScreen::OpenOverlay(adnet::AdScreen::NewId(), "Network B", adnet::OverlayKind::RewardedVideo, 5,
                                           [&](bool toEnd) { watched = toEnd; }));
  adnet::AdScreen::PutBanner({adnet::AdScreen::NewId(), "Network A", "unit", adnet::ScreenEdge::Bottom, 320, 50});
  world->Step();
  ASSERT_NE(world->FindNode("PackageOverlays/Ads/AdOverlay"), nullptr);
  EXPECT_NE(world->FindNode("PackageOverlays/Ads/Banner"), nullptr);
  Tap(world->FindNode("PackageOverlays/Ads/AdOverlay/Skip")->WorldPosition());
  ASSERT_TRUE(watched.has_value());
  EXPECT_FALSE(*watched);
  world->Step();
  EXPECT_EQ(world->FindNode("PackageOverlays/Ads/AdOverlay"), nullptr);
  adnet::AdScreen::Clear();
}

}  // namespace
