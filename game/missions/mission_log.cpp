/*
 * Runs the pop-up as a routine: reset, fill in, slide to rest, wait, slide back, reset again.
 * DisableMission is both the starting state and the end state.
 */
#include "game/missions/mission_log.h"

#include "engine/core/world.h"
#include "engine/gfx/tween.h"
#include "game/missions/reward_preview.h"

namespace game {

void MissionLog::EnableMission(const std::string& name, const std::string& info, const engine::Template& obj) {
  // A mission completed while another is shown starts over from the hidden position, with the
  // earlier preview removed.
  DisableMission();
  node()->SetActive(true);
  if (_name) _name->text = name;
  if (_info) _info->text = info;
  if (_gift && obj.IsSet()) ShowAsPreview(*world().Instantiate(obj, _gift.Get(), {0, 0, 0}), kGiftSortingOrder);
  StartRoutine(Present());
}

void MissionLog::DisableMission() {
  // Slides are stopped before the position is set, or a running one could move the node again.
  engine::Tweens::KillAllOf(node());
  node()->SetActive(false);
  node()->localPosition = {node()->localPosition.x, kHiddenY, 0};
  if (_gift && _gift->ChildCount() > 0) world().Destroy(_gift->Child(0));
}

engine::Routine MissionLog::Present() {
  const float x = node()->localPosition.x;
  engine::Tweens::MoveLocal(node(), {x, restY, 0}, slideSeconds).SetEase(engine::Ease::OutBack);
  // The slide is not awaited itself, so its time is added: 0.35 + 2.6 = 2.95 seconds by default.
  co_await engine::Wait(slideSeconds + showSeconds);
  engine::Tweens::MoveLocal(node(), {x, kHiddenY, 0}, slideSeconds).SetEase(engine::Ease::InQuad);
  co_await engine::Wait(slideSeconds);
  DisableMission();
}

}  // namespace game
