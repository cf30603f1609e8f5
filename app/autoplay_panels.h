#pragma once
// What the bot meets between moves when it plays on past the end of a game: the second-chance
// panel (watch or decline), the game-over panel (play again), the change button and its offer,
// and a full-screen ad or rewarded video over the game (closed once its countdown allows). Taps are in pixels, press then release.
#include <optional>
#include <vector>

#include "app/autoplay_pointer.h"
#include "app/scene/second_chance_panel.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/flow/change_btn.h"
#include "game/flow/change_controller.h"
#include "game/flow/consent.h"
#include "game/flow/game_over.h"

namespace app {

enum class Panel { None, SecondChance, GameOver };

// The scene's panels the bot answers, each found once a scene: a search of the scene every frame
// would cost more than the frame.
class ScenePanels {
 public:
  const game::UI::Consent* Consent(const engine::World& world) { return Find(world, consent_); }
  const game::ChangeBtn* ChangeButton(const engine::World& world) { return Find(world, changeButton_); }
  game::ChangeController* Change(const engine::World& world) { return Find(world, change_); }
  // The panel between games that is up, if any.
  Panel Shown(const engine::World& world);
  // The tap on the panel's button: the second chance's "Watch" or "Decline", the game over's
  // "Restart"; empty when the button is not on the screen.
  std::vector<PointerStep> Tap(const engine::World& world, Panel panel, bool accept);

 private:
  template <typename T>
  T* Find(const engine::World& world, engine::Ref<T>& found) {
    if (!found) found = world.FindObject<T>(true);
    return found.Get();
  }
  const engine::Node* ShownNode(const engine::World& world, Panel panel);

  engine::Ref<game::UI::Consent> consent_;
  engine::Ref<SecondChancePanel> secondChance_;
  engine::Ref<game::UI::GameOver> gameOver_;
  engine::Ref<game::ChangeBtn> changeButton_;
  engine::Ref<game::ChangeController> change_;
};
// A tap there: a bomb offer asks for its video so.
std::vector<PointerStep> Tap(engine::Vec2 pixels);
// A tap on the button's centre; empty when it is not on the screen.
std::vector<PointerStep> TapOn(const engine::Node* button);

}  // namespace app
