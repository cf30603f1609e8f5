/*
 * Works out the chooser's fading and page dots each frame from where the scroll view's content
 * stands. Nothing is remembered about a button, so pages may be refilled between frames; the dots
 * are kept, and made anew when the page count changes.
 */
#include "app/scene/change_pager.h"

#include <algorithm>
#include <cmath>

#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "engine/gfx/renderer2d.h"
#include "engine/input/scroll_view.h"

namespace app {
namespace {
const engine::Color kDotOn = engine::Color::Rgb(255, 214, 90);
const engine::Color kDotOff = engine::Color::White().WithAlpha(0.3f);
}  // namespace

void ChangePager::OnFrame() {
  FadeButtons();
  ShowDots();
}

void ChangePager::FadeButtons() const {
  const engine::ScrollView* view = scroll.Get();
  const engine::Node* content = view ? view->content.Get() : nullptr;
  if (!content) return;
  for (const auto& page : content->Children())
    for (const auto& button : page->Children()) {
      const float x = content->localPosition.x + page->localPosition.x + button->localPosition.x;
      // With viewHalfWidth 1.7 a button at 1.5 clamps to 1, one at 2.0 gets 1 - 0.3 / 0.6 = 0.5,
      // and from 2.3 on the result is 0 and the button is switched off.
      const float alpha = std::clamp(1 - (std::abs(x) - viewHalfWidth) / kFadeWidth, 0.f, 1.f);
      if (button->ActiveSelf() != (alpha > 0)) button->SetActive(alpha > 0);
      if (alpha <= 0) continue;
      std::vector<engine::Renderer2D*> parts;
      button->GetComponentsInChildren(parts, true);
      for (engine::Renderer2D* r : parts) r->color.a = alpha;
    }
}

void ChangePager::ShowDots() {
  const engine::ScrollView* view = scroll.Get();
  if (!view || !dots) return;
  const int pages = view->pageCount;
  if (dotsFor_ != pages) {
    dotsFor_ = pages;
    for (const auto& d : dots_)
      if (d) world().Destroy(d->node());
    dots_.clear();
    // A single page gets no dots; three stand at -0.32, 0 and 0.32, centred on the dots node.
    for (int i = 0; pages > 1 && i < pages; ++i) {
      engine::Node* n = world().CreateNode("Dot", dots.Get());
      n->localPosition = {(i - (pages - 1) / 2.f) * kDotSpacing, 0, 0};
      n->localScale = {kDotSize, kDotSize, 1};
      dots_.emplace_back(AddSprite(*n, dotSprite, dotOrder));
    }
  }
  for (int i = 0; i < static_cast<int>(dots_.size()); ++i)
    if (engine::SpriteRenderer* d = dots_[i].Get()) d->color = i == view->CurrentPage() ? kDotOn : kDotOff;
}

}  // namespace app
