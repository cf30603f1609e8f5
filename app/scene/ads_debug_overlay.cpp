/*
 * Shows the ad scheduler's debug lines on a dark panel that is built when first needed. SetShown
 * switches the state and destroys the panel on hiding. OnFrame counts down while shown and calls
 * Refresh, which rewrites the text and fits the panel to the main camera's view.
 */
#include "app/scene/ads_debug_overlay.h"

#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen_image.h"
#include "sdk/ads/ads_debug_overlay.h"
#include "sdk/ads/ads_helper.h"

namespace app {

void AdsDebugOverlay::SetShown(bool shown) {
  shown_ = shown;
  // Zero makes the next OnFrame refresh at once, not after the rest of an old wait.
  untilRefresh_ = 0;
  if (!shown && panel_) world().Destroy(panel_.Get());
}

void AdsDebugOverlay::OnFrame() {
  if (!shown_) return;
  untilRefresh_ -= world().time.deltaTime;
  if (untilRefresh_ > 0) return;
  untilRefresh_ = kRefreshSeconds;
  Refresh();
}

void AdsDebugOverlay::Refresh() {
  const engine::Camera* cam = engine::Camera::Main();
  if (!cam) return;
  // text_ is set in the same branch as panel_, so the lines below count on both.
  if (!panel_) {
    panel_ = world().CreateNode("AdsDebug", node());
    auto* backdrop = panel_->AddComponent<engine::ScreenImage>();
    backdrop->color = engine::Color::Black().WithAlpha(0.72f);
    backdrop->sortingOrder = kSortingOrder;
    engine::Node* textNode = world().CreateNode("Text", panel_.Get());
    text_ = textNode->AddComponent<engine::TextLabel>();
    text_->fontSize = 0.13f;
    text_->align = engine::TextAlign::Left;
    text_->sortingOrder = kSortingOrder + 1;
    text_->color = engine::Color::Rgb(170, 255, 190);
  }
  std::string text;
  if (const sdk::AdsHelper* ads = sdk::AdsHelper::Instance())
    for (const auto& line : sdk::adsDebugLines(*ads)) text += line + "\n";
  else
    text = "no ad scheduler";
  text_->text = text;
  // Top-left of the view, over the whole width.
  const float w = cam->VisibleWidth(), h = cam->VisibleHeight();
  const engine::Vec3 c = cam->node()->WorldPosition();
  // The centre is 0.2 h above the middle and the height 0.6 h, so the top edge is at 0.2 + 0.3 =
  // 0.5 h, the top of the view. A world point goes into localPosition, so this component's node
  // must stay at the world origin.
  panel_->localPosition = {c.x, c.y + h * 0.2f, 0};
  panel_->GetComponent<engine::ScreenImage>()->size = {w, h * 0.6f};
  text_->node()->localPosition = {-w / 2 + 0.12f, 0, 0};
}

}  // namespace app
