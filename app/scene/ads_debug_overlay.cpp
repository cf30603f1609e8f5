#include "app/scene/ads_debug_overlay.h"

#include <algorithm>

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
  if (!panel_) {
    panel_ = world().CreateNode("AdsDebug", node());
    auto* backdrop = panel_->AddComponent<engine::ScreenImage>();
    backdrop->color = engine::Color::Black().WithAlpha(0.72f);
    backdrop->sortingOrder = kSortingOrder;
    engine::Node* textNode = world().CreateNode("Text", panel_.Get());
    text_ = textNode->AddComponent<engine::TextLabel>();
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
  // Over the whole width, from the top of the view down to the board's frame, so the board stays
  // in sight; the text shrinks to the room there.
  const float w = cam->VisibleWidth(), h = cam->VisibleHeight();
  const engine::Vec3 c = cam->node()->WorldPosition();
  const float top = c.y + h / 2, room = std::max(kMargin * 4, top - BoardTop(c.y));
  const auto lines = static_cast<float>(std::max<std::ptrdiff_t>(1, std::count(text.begin(), text.end(), '\n')));
  text_->fontSize = std::min(kFontSize, (room - 2 * kMargin) / lines);
  text_->maxWidth = w - 2 * kMargin;
  panel_->localPosition = {c.x, top - room / 2, 0};
  panel_->GetComponent<engine::ScreenImage>()->size = {w, room};
  text_->node()->localPosition = {-w / 2 + kMargin, 0, 0};
}

// The top edge of the board's frame in the world; the view's centre when there is no board.
float AdsDebugOverlay::BoardTop(float fallback) const {
  const engine::Node* board = world().FindNode("Gameplay/Content/BoardFrame/BoardPanel");
  const auto* frame = board ? board->GetComponent<engine::Renderer2D>() : nullptr;
  engine::Vec2 lo, hi;
  if (!frame || !frame->LocalBounds(lo, hi)) return fallback;
  return board->WorldMatrix().Apply({0, hi.y}).y;
}

}  // namespace app
