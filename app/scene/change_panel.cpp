#include "app/scene/change_panel.h"

#include "app/art/art_library.h"
#include "app/scene/board_templates.h"
#include "app/scene/caption_strip.h"
#include "app/scene/change_chooser_panel.h"
#include "app/scene/change_notice.h"
#include "app/scene/change_offer_panel.h"
#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "engine/gfx/animation.h"
#include "game/board/block_spawner.h"
#include "game/flow/change_controller.h"
#include "game/flow/prepare_button.h"

namespace app {

using engine::AnimatedProperty;
using engine::Node;

namespace {

// A golden arrow over the slot, pointing down at its piece and bobbing.
Node* MakeArrow(engine::World& w, Node* slot) {
  Node* arrow = w.CreateNode("ChangeArrow", slot);
  arrow->localPosition = {0, 1.1f, 0};
  Node* icon = w.CreateNode("Icon", arrow);
  icon->localScale = {0.55f, 0.55f, 1};
  icon->localRotation = -90;
  AddSprite(*icon, GetArt().icons->Get("arrow"), layer::kHud + 5, engine::Color::Rgb(255, 214, 90));
  auto* anim = arrow->AddComponent<engine::Animation>();
  // The clip moves the icon, not the arrow node, so the 1.1 offset over the slot is untouched; it
  // dips 0.14 by 0.4 s and is back at 0 by 0.8 s, so the loop has no jump.
  anim->AddClip({"Bob", 0.8f, true, {{"Icon", AnimatedProperty::PositionY, {{0, 0}, {0.4f, -0.14f}, {0.8f, 0}}}}});
  anim->defaultClip = "Bob";
  arrow->SetActive(false);
  return arrow;
}

}  // namespace

game::ChangeController* MakeChangeMode(engine::World& w, Node* parent, Node* board, game::BlockSpawner& spawner) {
  game::ChangeController* change = MakeChangeChooser(parent);
  change->_hint = MakeCaptionStrip(board, "ChangeHint", "Tap a piece to change it", "change_hint").node;
  change->_hint->SetActive(false);
  change->_rewardObjs = MakeChangeOffer(parent, *change);
  change->_connecBlock = MakeChangeNotice(parent);
  for (std::size_t i = 0; i < spawner._prepareButtons.size(); ++i) {
    game::UI::PrepareButton* slot = spawner._prepareButtons[i].Get();
    if (!slot) continue;
    change->_prepareButtons[i] = slot;
    change->_arrow[i] = MakeArrow(w, slot->node());
    slot->ChangeObj = change->node();
  }
  return change;
}

}  // namespace app
