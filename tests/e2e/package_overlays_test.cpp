#include "engine/gfx/camera_shake.h"
#include "engine/gfx/text_label.h"
#include "engine/input/clickable.h"
#include "packages/adnet_shared/ad_screen.h"
#include "packages/device_plugin/game_util.h"
#include "packages/device_plugin/native_ad_cards.h"
#include "packages/games_service/leaderboard_screen.h"
#include "app/scene/ads_debug_overlay.h"
#include "engine/gfx/sprite_renderer.h"
#include "game/flow/screen_fix.h"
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

TEST_F(GameScene, AdsSayWhetherTheyArePersonalised) {
  Launch();
  RunUntilOpen();
  adnet::AdScreen::Clear();
  ASSERT_TRUE(adnet::AdScreen::OpenOverlay(
      adnet::AdScreen::NewId(), "Network B", adnet::OverlayKind::FullScreen, 5, [](bool) {}, false));
  adnet::BannerOnScreen banner{adnet::AdScreen::NewId(), "Network A", "unit", adnet::ScreenEdge::Bottom, 320, 50};
  banner.personalised = true;
  adnet::AdScreen::PutBanner(banner);
  world->Step();
  const auto text = [&](const std::string& path) { return world->FindNode(path)->GetComponent<engine::TextLabel>()->text; };
  EXPECT_EQ(text("PackageOverlays/Ads/AdOverlay/Personalised"), "personalised: no");
  EXPECT_EQ(text("PackageOverlays/Ads/Banner/Text"), "Network A · test banner · personalised: yes");
  adnet::AdScreen::Clear();
}

}  // namespace

namespace {

// The visible area that a screen of this size gets, centred on the camera.
struct View {
  engine::Vec2 centre;
  float width, height;
};

View ViewFor(int w, int h) {
  const engine::Vec3 c = engine::Camera::Main()->node()->WorldPosition();
  const float height = 2 * game::UI::ScreenFix::OrthographicSizeFor(static_cast<float>(w), static_cast<float>(h));
  return {{c.x, c.y}, height * w / h, height};
}

// The world rectangle an overlay image covers: its centre and size.
struct Rect {
  engine::Vec2 centre, size;
};

Rect RectOf(const engine::Node* n) {
  const engine::Vec3 at = n->WorldPosition();
  const engine::Vec2 size = n->GetComponent<engine::ScreenImage>()->size;
  return {{at.x, at.y}, size};
}

// A window resized while a banner and a native card are up: both are laid out for the new size
// in the frame of the resize, whatever came before.
TEST_F(GameScene, BannersAndNativeCardsFollowEveryWindowSizeInTheFrameOfTheResize) {
  Launch();
  RunUntilOpen();
  adnet::AdScreen::Clear();
  adnet::AdScreen::PutBanner({adnet::AdScreen::NewId(), "Network A", "unit", adnet::ScreenEdge::Bottom, 0, 50});
  device_plugin::NativeAdCards::Fill(device_plugin::NativeAdCards::Request(7),
                                     {7, "unit", 0, 0.0151f, 0.9f, 0.3577f, "Title", "Body", "Go"});
  world->Step();
  const std::pair<int, int> sizes[] = {{720, 900}, {900, 500}, {600, 800}, {400, 900}, {540, 960}};
  for (const auto& [w, h] : sizes) {
    engine::Screen::Set(w, h);
    world->Step();
    const View v = ViewFor(w, h);
    const Rect banner = RectOf(world->FindNode("PackageOverlays/Ads/Banner"));
    EXPECT_NEAR(banner.size.x, v.width, 1e-3f) << w << "x" << h;
    EXPECT_NEAR(banner.centre.x, v.centre.x, 1e-3f) << w << "x" << h;
    EXPECT_NEAR(banner.centre.y - banner.size.y / 2, v.centre.y - v.height / 2, 1e-3f) << w << "x" << h;
    EXPECT_LE(banner.size.y, 0.15f * v.height) << "a wide window does not blow the banner up: " << w << "x" << h;
    const Rect card = RectOf(world->FindNode("PackageOverlays/NativeAdCards/Card"));
    EXPECT_NEAR(card.size.x, 0.9f * v.width, 1e-3f) << w << "x" << h;
    EXPECT_NEAR(card.size.y, 0.3577f * v.height, 1e-3f) << w << "x" << h;
    EXPECT_NEAR(card.centre.y - card.size.y / 2, v.centre.y - v.height / 2 + 0.0151f * v.height, 1e-3f) << w << "x" << h;
  }
  device_plugin::NativeAdCards::Remove(7);
  adnet::AdScreen::Clear();
}

}  // namespace

namespace {

// Watched to its end, a rewarded video offers only to close it: a skip would throw the reward away.
TEST_F(GameScene, AFinishedRewardedVideoOffersOnlyItsClose) {
  Launch();
  RunUntilOpen();
  adnet::AdScreen::Clear();
  std::optional<bool> watched;
  ASSERT_TRUE(adnet::AdScreen::OpenOverlay(adnet::AdScreen::NewId(), "Network B", adnet::OverlayKind::RewardedVideo, 0,
                                           [&](bool toEnd) { watched = toEnd; }));
  world->Step();
  world->Step();
  const engine::Node* overlay = world->FindNode("PackageOverlays/Ads/AdOverlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(world->FindNode("PackageOverlays/Ads/AdOverlay/Countdown")->GetComponent<engine::TextLabel>()->text,
            "Done: close the ad");
  const engine::Node* skip = world->FindNode("PackageOverlays/Ads/AdOverlay/Skip");
  EXPECT_FALSE(skip && skip->ActiveInHierarchy()) << "no skip beside the close";
  adnet::AdScreen::PressSkip();
  EXPECT_FALSE(watched.has_value()) << "a skip after the end changes nothing";
  Tap(world->FindNode("PackageOverlays/Ads/AdOverlay/Close")->WorldPosition());
  ASSERT_TRUE(watched.has_value());
  EXPECT_TRUE(*watched);
  adnet::AdScreen::Clear();
}

}  // namespace

namespace {

// The maker's ads debug text, shown from the first frame, sits clear of the board on every shape
// of screen.
TEST_F(GameScene, TheAdsDebugTextLeavesTheBoardClear) {
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}, std::pair{720, 900}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    engine::Screen::Set(w, h);
    Launch();
    engine::Node* n = world->CreateNode("AdsDebugOverlay");
    n->AddComponent<app::AdsDebugOverlay>()->SetShown(true);
    world->Step();
    const engine::Node* panel = world->FindNode("AdsDebugOverlay/AdsDebug");
    ASSERT_NE(panel, nullptr);
    const engine::Vec2 size = panel->GetComponent<engine::ScreenImage>()->size;
    const float panelBottom = panel->WorldPosition().y - size.y / 2;
    const engine::Node* board = world->FindNode("Gameplay/Content/BoardFrame/BoardPanel");
    engine::Vec2 lo, hi;
    ASSERT_TRUE(board->GetComponent<engine::SpriteRenderer>()->LocalBounds(lo, hi));
    const float boardTop = board->WorldMatrix().Apply({0, hi.y}).y;
    EXPECT_GE(panelBottom, boardTop - 1e-3f) << w << "x" << h;
    const auto* text = world->FindNode("AdsDebugOverlay/AdsDebug/Text")->GetComponent<engine::TextLabel>();
    EXPECT_NE(text->text.find("list banner"), std::string::npos) << "the whole text is there";
  }
  engine::Screen::Set(540, 960);
}

}  // namespace
