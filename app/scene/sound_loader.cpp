#include "app/scene/sound_loader.h"

#include "app/sound/sound_bank.h"
#include "engine/core/world.h"
#include "game/flow/audio_controller.h"

namespace app {

void SoundLoader::TakeEffects(game::AudioController& a) {
  const SoundBank& bank = GetSounds();
  const std::pair<engine::AudioClipPtr*, const char*> clips[] = {
      {&a.Good, "Good"},         {&a.Great, "Great"},       {&a.Perfect, "Perfect"},        {&a.Incredible, "Incredible"},
      {&a.Explode1, "Explode1"}, {&a.Explode2, "Explode2"}, {&a.Explode3, "Explode3"},      {&a.Explode4, "Explode4"},
      {&a.Explode5, "Explode5"}, {&a.Explode6, "Explode6"}, {&a.PutDown, "PutDown"},        {&a.PutUp, "PutUp"},
      {&a.PutFaild, "PutFaild"}, {&a.GameOver, "GameOver"}, {&a.ClickButton, "ClickButton"}};
  for (auto [slot, name] : clips) *slot = bank.Get(name);
}

void SoundLoader::OnFrame() {
  game::AudioController* a = audio.Get();
  if (a && !GetSounds().EffectsReady()) return;
  if (a) TakeEffects(*a);
  world().Destroy(this);
}

}  // namespace app
