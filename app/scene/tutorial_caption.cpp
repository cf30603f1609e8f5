#include "app/scene/tutorial_caption.h"

#include "game/flow/game_controller.h"

namespace app {

TutorialCaption::Caption TutorialCaption::Line(const std::string& level, bool piecePlaced) {
  if (level == "Tut_1")
    return piecePlaced ? Caption{"tutorial_1_done", "Well done!"}
                       : Caption{"tutorial_1_drag", "Drag the piece into the glowing row"};
  if (level == "Tut_2")
    return piecePlaced ? Caption{"tutorial_2_done", "Great!"}
                       : Caption{"tutorial_2_drag", "Columns clear too: fill the glowing column"};
  if (level == "Tut_3")
    return piecePlaced ? Caption{"tutorial_3_done", "Perfect! Now the real game"}
                       : Caption{"tutorial_3_drag", "Clear a row and a column at once"};
  return {};
}

void TutorialCaption::OnFrame() {
  if (!label) return;
  const bool placed = !stageSlot || !stageSlot->Block;
  const Caption line = Line(game::GameController::CurrentLevel(), placed);
  label->SetVisible(!line.key.empty());
  if (plate) plate->SetVisible(!line.key.empty());
  if (line.key == shownKey_) return;
  shownKey_ = line.key;
  label->text = line.text;
  if (translation) translation->setText(line.key);
}

}  // namespace app
