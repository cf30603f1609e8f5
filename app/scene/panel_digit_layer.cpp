/*
 * Gives the renderers under its node one sorting order every frame, so digits created later get it
 * too.
 */
#include "app/scene/panel_digit_layer.h"

#include <vector>

#include "engine/gfx/renderer2d.h"
#include "engine/scene/node.h"

namespace app {

void PanelDigitLayer::OnFrame() {
  std::vector<engine::Renderer2D*> renderers;
  node()->GetComponentsInChildren(renderers, true);
  for (engine::Renderer2D* r : renderers) r->sortingOrder = sortingOrder;
}

}  // namespace app
