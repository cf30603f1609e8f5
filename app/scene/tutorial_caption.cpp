#include "app/scene/tutorial_caption.h"

#include "engine/store/preferences.h"

namespace app {

std::string TutorialCaption::Line(const std::string& level, bool piecePlaced) {
  if (level == "Tut_1") return piecePlaced ? "Well done!" : "Drag the piece into the glowing row";
  if (level == "Tut_2") return piecePlaced ? "Great!" : "Columns clear too: fill the glowing column";
  if (level == "Tut_3") return piecePlaced ? "Perfect! Now the real game" : "Clear a row and a column at once";
  return "";
}

void TutorialCaption::OnFrame() {
  if (!label) return;
  const bool placed = !stageSlot || !stageSlot->Block;
  const std::string line = Line(engine::Preferences::GetString("Level"), placed);
  label->SetVisible(!line.empty());
  if (label->text != line) label->text = line;
}

}  // namespace app
