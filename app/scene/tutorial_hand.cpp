/*
 * Checks each frame whether a tutorial board awaits its move, shows or hides the hand to match,
 * and replays the drag stroke on a timer.
 */
#include "app/scene/tutorial_hand.h"

#include "engine/core/world.h"
#include "game/board/block_move_controller.h"
#include "game/flow/game_controller.h"

namespace app {

void TutorialHand::OnFrame() {
  const bool tutorial = game::GameController::InTutorialLevel();
  const bool waiting = builder && !game::BlockMoveController::IsInitGame && tutorial;
  if (builder && builder->_hand) builder->_hand->SetActive(waiting);
  // The line highlight belongs to the tutorial boards only.
  if (builder && builder->_maskIntutorial && !tutorial) builder->_maskIntutorial->SetActive(false);
  if (!waiting) {
    // Re-armed on every idle frame, so the first stroke comes 0.6 seconds after waiting begins.
    untilNext_ = 0.6f;
    return;
  }
  untilNext_ -= world().time.deltaTime;
  if (untilNext_ > 0) return;
  untilNext_ = kStrokeEverySeconds;
  builder->DragHand(true);
}

}  // namespace app
