#include "app/scene/package_overlays.h"

#include <algorithm>
#include <string>

#include "app/art/art_library.h"
#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/camera_shake.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/text_label.h"
#include "engine/input/button.h"
#include "engine/input/clickable.h"
#include "game/flow/setting.h"
#include "packages/adnet_shared/ad_screen.h"
#include "packages/device_plugin/game_util.h"
#include "packages/device_plugin/native_ad_cards.h"
#include "packages/games_service/leaderboard_screen.h"
#include "sdk/localisation/mutil_language.h"

namespace app {

using engine::Color;
using engine::Node;
using engine::Vec3;

namespace {

// The visible area in world units, centred on the camera.
struct View {
  Vec3 centre;
  float width = 0, height = 0;
};

constexpr float kCloseHit = 1.3f;  // a close button takes a finger's width, more than it shows

// Without a main camera this gives a zero-sized view at the default position, so callers need no
// null check.
View CurrentView() {
  const engine::Camera* cam = engine::Camera::Main();
  if (!cam) return {};
  return {cam->node()->WorldPosition(), cam->VisibleWidth(), cam->VisibleHeight()};
}

std::string PersonalisedText(bool personalised) { return personalised ? "personalised: yes" : "personalised: no"; }

}  // namespace

void PackageOverlays::OnCreate() {
  engine::Ref<PackageOverlays> self(this);
  device_plugin::GameUtil::SetJoltHandler([self](int lengthMs, int amplitude) {
    engine::Camera* cam = engine::Camera::Main();
    if (!self || !cam) return;
    if (auto* shake = cam->node()->GetComponent<engine::CameraShake>(); shake && !game::Setting::ReducedMotion())
      shake->Shake(lengthMs / 1000.f, 0.02f + 0.06f * amplitude / device_plugin::GameUtil::kMaxAmplitude);
  });
  games_service::LeaderboardScreen::SetChangeHandler([self] {
    if (self) self->leaderboardDirty_ = true;
  });
}

void PackageOverlays::OnDestroy() {
  device_plugin::GameUtil::SetJoltHandler({});
  games_service::LeaderboardScreen::SetChangeHandler({});
}

void PackageOverlays::OnFrame() {
  // Positions and sizes are worked out from the visible area, so a new screen size outdates all
  // three groups. The stored size starts at 0 x 0, which makes a first frame with a real size
  // build everything.
  const bool resized = engine::Screen::width != laidOutWidth_ || engine::Screen::height != laidOutHeight_;
  laidOutWidth_ = engine::Screen::width, laidOutHeight_ = engine::Screen::height;
  if (resized || device_plugin::NativeAdCards::Version() != cardsVersion_) BuildNativeCards();
  if (resized || leaderboardDirty_) BuildLeaderboard();
  if (resized || adnet::AdScreen::Version() != adsVersion_) BuildAds();
  // The seconds change without a rebuild, so the text is refreshed separately, after any rebuild
  // has replaced the label.
  UpdateAdCountdown();
}

// Banners at their screen edge, sized in density-independent units of a screen whose short side is
// 360 units (a phone's width; a wide window does not blow them up), never wider than the screen,
// and the one full-screen ad or rewarded video, modal, with its countdown, close and skip.
void PackageOverlays::BuildAds() {
  adsVersion_ = adnet::AdScreen::Version();
  if (ads_) world().Destroy(ads_.Get());
  ads_ = world().CreateNode("Ads", node());
  const View v = CurrentView();
  const Art& art = GetArt();
  const float unitsPerDp = std::min(v.width, v.height) / 360.f;
  for (const auto& banner : adnet::AdScreen::Banners()) {
    const float w = banner.widthDp > 0 ? std::min(v.width, banner.widthDp * unitsPerDp) : v.width;
    const float h = banner.heightDp * unitsPerDp;
    const float y = banner.edge == adnet::ScreenEdge::Top ? v.centre.y + v.height / 2 - h / 2 : v.centre.y - v.height / 2 + h / 2;
    Node* n = AddChild(ads_.Get(), "Banner", {v.centre.x, y, 0});
    AddImage(*n, nullptr, {w, h}, kSortingOrder, Color::Rgb(245, 247, 255));
    // A long translation shrinks to the banner rather than run past the screen's edge.
    AddLabel(*AddChild(n, "Text", {}),
             sdk::MutilLanguage::fillPlaceholders(sdk::MutilLanguage::getStringWithKey("ad_test_banner", "{0} · test banner"),
                                                  {banner.network}) +
                 " · " + PersonalisedText(banner.personalised),
             std::min(0.26f, h * 0.4f), Color::Rgb(40, 46, 80), kSortingOrder + 1, true)
        ->maxWidth = w * 0.94f;
  }
  countdown_.Reset();
  skip_.Reset();
  const auto overlay = adnet::AdScreen::Overlay();
  if (!overlay) return;
  Node* root = AddChild(ads_.Get(), "AdOverlay", v.centre);
  root->AddComponent<engine::ModalOverlay>()->sortingOrder = kSortingOrder + 20;
  AddImage(*root, nullptr, {v.width, v.height}, kSortingOrder + 20, Color::Rgb(12, 14, 26));
  const bool rewarded = overlay->kind == adnet::OverlayKind::RewardedVideo;
  AddLabel(*AddChild(root, "Kind", {0, 1.2f, 0}), rewarded ? "Rewarded video" : "Full-screen ad", 0.34f, Color::Rgb(255, 214, 90),
           kSortingOrder + 21, true, rewarded ? "ad_kind_rewarded" : "ad_kind_full");
  AddLabel(*AddChild(root, "Network", {0, 0.5f, 0}), overlay->network, 0.5f, Color::White(), kSortingOrder + 21, true);
  AddLabel(*AddChild(root, "Personalised", {0, 0.02f, 0}), PersonalisedText(overlay->personalised), 0.22f,
           Color::Rgb(150, 158, 200), kSortingOrder + 21);
  countdown_ = AddLabel(*AddChild(root, "Countdown", {0, -0.4f, 0}), "", 0.3f, Color::Rgb(190, 198, 235), kSortingOrder + 21);
  Node* close = AddChild(root, "Close", {v.width / 2 - 0.45f, v.height / 2 - 0.45f, 0});
  close->localScale = {0.55f, 0.55f, 1};
  AddImage(*close, art.icons->Get("button_round"), {1, 1}, kSortingOrder + 21, Color::Rgb(90, 96, 130));
  AddImage(*AddChild(close, "Icon", {}), art.icons->Get("close"), {0.7f, 0.7f}, kSortingOrder + 22);
  auto* closeButton = close->AddComponent<engine::Button>();
  closeButton->size = {kCloseHit, kCloseHit};
  closeButton->sortingOrder = kSortingOrder + 22;
  closeButton->onClick.Bind([] { adnet::AdScreen::PressClose(); });
  if (!rewarded) return;
  Node* skip = AddChild(root, "Skip", {0, -1.4f, 0});
  AddImage(*skip, art.icons->Get("button_rect"), {2.2f, 0.66f}, kSortingOrder + 21, Color::Rgb(90, 96, 130));
  AddLabel(*AddChild(skip, "Text", {}), "Skip (no reward)", 0.22f, Color::White(), kSortingOrder + 22, true, "ad_skip")
      ->maxWidth = 2.0f;
  auto* skipButton = skip->AddComponent<engine::Button>();
  skipButton->size = {2.2f, 0.66f};
  skipButton->sortingOrder = kSortingOrder + 22;
  skipButton->onClick.Bind([] { adnet::AdScreen::PressSkip(); });
  skip_ = skip;
}

// Once the countdown has run out, only the close button is left: the video has earned its reward.
void PackageOverlays::UpdateAdCountdown() {
  engine::TextLabel* label = countdown_.Get();
  if (!label) return;
  const auto overlay = adnet::AdScreen::Overlay();
  if (!overlay) return;
  using sdk::MutilLanguage;
  label->text = overlay->canClose
                    ? MutilLanguage::getStringWithKey("ad_done", "Done: close the ad")
                    : MutilLanguage::fillPlaceholders(MutilLanguage::getStringWithKey("ad_closes_in", "Closes in {0} s"),
                                                      {std::to_string(overlay->secondsLeft)});
  if (skip_) skip_->SetActive(overlay->canSkip);
}

// A card per shown native ad. Its rectangle is in fractions of the screen: x moves the card's
// centre from the middle, y lifts its bottom edge from the bottom, width and height are its size.
void PackageOverlays::BuildNativeCards() {
  cardsVersion_ = device_plugin::NativeAdCards::Version();
  if (cards_) world().Destroy(cards_.Get());
  cards_ = world().CreateNode("NativeAdCards", node());
  const View v = CurrentView();
  const Art& art = GetArt();
  for (const auto& card : device_plugin::NativeAdCards::Shown()) {
    const float w = card.width * v.width, h = card.height * v.height;
    Node* n =
        AddChild(cards_.Get(), "Card", {v.centre.x + card.x * v.width, v.centre.y - v.height / 2 + card.y * v.height + h / 2, 0});
    AddImage(*n, art.icons->Get("panel"), {w, h}, kSortingOrder);
    AddLabel(*AddChild(n, "Badge", {-w / 2 + 0.55f, h / 2 - 0.4f, 0}), "Ad", 0.2f, Color::Rgb(255, 170, 40), kSortingOrder + 1,
             true, "ad_badge");
    AddLabel(*AddChild(n, "Headline", {0, h * 0.22f, 0}), card.headline, std::min(0.32f, h * 0.16f), Color::White(),
             kSortingOrder + 1, true);
    AddLabel(*AddChild(n, "Body", {0, -h * 0.02f, 0}), card.body, std::min(0.22f, h * 0.1f), Color::Rgb(190, 198, 235),
             kSortingOrder + 1);
    Node* cta = AddChild(n, "CallToAction", {0, -h * 0.3f, 0});
    AddImage(*cta, art.icons->Get("button_rect"), {w * 0.5f, std::min(0.55f, h * 0.22f)}, kSortingOrder + 1,
             Color::Rgb(60, 190, 110));
    AddLabel(*AddChild(cta, "Text", {}), card.callToAction, std::min(0.24f, h * 0.1f), Color::White(), kSortingOrder + 2, true);
  }
}

// The leaderboard: a dimmed screen, a panel with the best scores, a close button.
void PackageOverlays::BuildLeaderboard() {
  leaderboardDirty_ = false;
  if (leaderboard_) world().Destroy(leaderboard_.Get());
  if (!games_service::LeaderboardScreen::IsShown()) return;
  const View v = CurrentView();
  const Art& art = GetArt();
  Node* root = AddChild(node(), "Leaderboard", v.centre);
  leaderboard_ = root;
  root->AddComponent<engine::ModalOverlay>()->sortingOrder = kSortingOrder + 10;
  AddImage(*root, nullptr, {v.width, v.height}, kSortingOrder + 10, Color::Black().WithAlpha(0.65f));
  const float pw = std::min(v.width * 0.9f, 5.f), ph = std::min(v.height * 0.7f, 7.f);
  AddImage(*AddChild(root, "Panel", {}), art.icons->Get("panel"), {pw, ph}, kSortingOrder + 11);
  Node* title = AddChild(root, "Title", {0, ph / 2 - 0.8f, 0});
  AddLabel(*title, "Leaderboard", 0.46f, Color::Rgb(255, 214, 90), kSortingOrder + 12, true, "leaderboard_title");
  float y = ph / 2 - 1.6f;
  const auto& view = games_service::LeaderboardScreen::View();
  bool any = false;
  for (const auto& board : view.boards)
    for (std::size_t i = 0; i < board.rows.size() && y > -ph / 2 + 1; ++i, y -= 0.45f) {
      const auto& row = board.rows[i];
      auto* rank = AddLabel(*AddChild(root, "Rank", {-pw / 2 + 0.5f, y, 0}), std::to_string(i + 1) + ".", 0.26f, Color::White(),
                            kSortingOrder + 12, true);
      rank->align = engine::TextAlign::Left;
      auto* name =
          AddLabel(*AddChild(root, "Player", {-pw / 2 + 1.0f, y, 0}), row.player, 0.26f, Color::White(), kSortingOrder + 12);
      name->align = engine::TextAlign::Left;
      auto* score = AddLabel(*AddChild(root, "Score", {pw / 2 - 0.4f, y, 0}), std::to_string(row.score), 0.26f,
                             Color::Rgb(255, 214, 90), kSortingOrder + 12, true);
      score->align = engine::TextAlign::Right;
      any = true;
    }
  if (!any)
    AddLabel(*AddChild(root, "Empty", {0, 0, 0}), "No scores yet", 0.28f, Color::Rgb(200, 205, 230), kSortingOrder + 12, false,
             "leaderboard_empty");
  Node* close = AddChild(root, "Close", {pw / 2 - 0.3f, ph / 2 - 0.3f, 0});
  close->localScale = {0.55f, 0.55f, 1};
  AddImage(*close, art.icons->Get("button_round"), {1, 1}, kSortingOrder + 12, Color::Rgb(230, 80, 90));
  AddImage(*AddChild(close, "Icon", {}), art.icons->Get("close"), {0.7f, 0.7f}, kSortingOrder + 13);
  auto* button = close->AddComponent<engine::Button>();
  button->size = {kCloseHit, kCloseHit};
  button->sortingOrder = kSortingOrder + 13;
  button->onClick.Bind([] { games_service::LeaderboardScreen::Hide(); });
}

}  // namespace app
