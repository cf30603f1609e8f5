#pragma once
// The sounds are made on a worker thread at start-up, so the first frame never waits for them:
// once the effects are ready they become the sound player's clips; once the music loop is ready it
// becomes its source's clip, and the music starts if it is switched on.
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
  void TakeEffects(game::AudioController& a);
  bool effects_ = false;
};

}  // namespace app
