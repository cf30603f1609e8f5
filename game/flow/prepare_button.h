#pragma once
// A tray slot: its number, the piece it holds, where its pieces are made, its piece chooser and
// its gift badge (the sign that the piece can be turned into a bomb).
#include "engine/core/component.h"
#include "engine/scene/node.h"

namespace game::UI {

class PrepareButton : public engine::Component {
 public:
  int PrepareCount = 0;
  engine::Ref<engine::Node> Block;
  engine::Ref<engine::Node> BlockParent;
  engine::Ref<engine::Node> ChangeObj;
  engine::Ref<engine::Node> obj;  // the gift badge

  void ShowGiftImg(bool active);
};

}  // namespace game::UI
