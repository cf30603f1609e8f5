#include "game/flow/setting.h"

#include <string>

#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "game/flow/audio_controller.h"

namespace game {
namespace {

// The switch's state from its preference: 1 is on, 0 off; anything else is logged and shown as
// off, which is how the sound player reads it too.
int SwitchState(const char* key) {
  const int value = engine::Preferences::GetInt(key);
  if (value != 0 && value != 1) engine::Log::Warning(std::string("switch ") + key + " has value " + std::to_string(value) + "; shown as off");
  return value == 1 ? 1 : 0;
}

void Show(const engine::Ref<engine::ScreenImage>& img, const std::array<engine::SpritePtr, 2>& sprites, int state) {
  if (engine::ScreenImage* i = img.Get()) i->sprite = sprites[state];
}

// Flips the switch's preference and answers the new state.
int Toggle(const char* key) {
  const int state = engine::Preferences::GetInt(key) == 1 ? 0 : 1;
  engine::Preferences::SetInt(key, state);
  return state;
}

}  // namespace

void Setting::OnCreate() {
  Show(_sounceImg, _sounceSprite, SwitchState("Sounce"));
  Show(_musicImg, _musicSprite, SwitchState("Music"));
}

void Setting::SettingSounce() { Show(_sounceImg, _sounceSprite, Toggle("Sounce")); }

void Setting::SettingMusic() {
  Show(_musicImg, _musicSprite, Toggle("Music"));
  if (AudioController* audio = AudioController::Instance()) audio->PlayMusic();
}

}  // namespace game
