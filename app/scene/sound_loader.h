#pragma once
// The effects are made on a worker thread at start-up, so the first frame never waits for them:
// once they are ready they become the sound player's clips.
#include "engine/core/component.h"

namespace game {
class AudioController;
}

namespace app {

class SoundLoader : public engine::Component {
 public:
  engine::Ref<game::AudioController> audio;

 protected:
  void OnFrame() override;

 private:
  static void TakeEffects(game::AudioController& a);
};

}  // namespace app
