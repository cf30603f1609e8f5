#include "game/flow/setting.h"

#include <string>

#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "game/flow/audio_controller.h"
#include "sdk/device/game_helper.h"

namespace game {
namespace {

// The switch's state from its preference: 1 is on, 0 off (and `absent` when never set); anything
// else is logged and shown as off, which is how its readers take it too.
int SwitchState(const char* key, int absent = 0) {
  const int value = engine::Preferences::GetInt(key, absent);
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
  Show(_vibrateImg, _vibrateSprite, sdk::GameHelper::vibrationOn() ? 1 : 0);
  Show(_motionImg, _motionSprite, SwitchState(kReducedMotionKey));
  Show(_colourBlindImg, _colourBlindSprite, SwitchState(kColourBlindKey));
}

void Setting::SettingSounce() { Show(_sounceImg, _sounceSprite, Toggle("Sounce")); }

void Setting::SettingMusic() {
  Show(_musicImg, _musicSprite, Toggle("Music"));
  if (AudioController* audio = AudioController::Instance()) audio->PlayMusic();
}

void Setting::SettingVibrate() {
  const bool on = !sdk::GameHelper::vibrationOn();
  sdk::GameHelper::setVibrationOn(on);
  Show(_vibrateImg, _vibrateSprite, on ? 1 : 0);
}

void Setting::SettingReducedMotion() { Show(_motionImg, _motionSprite, Toggle(kReducedMotionKey)); }

void Setting::SettingColourBlind() {
  Show(_colourBlindImg, _colourBlindSprite, Toggle(kColourBlindKey));
  _colourBlindChanged.Raise();
}

bool Setting::ReducedMotion() { return engine::Preferences::GetInt(kReducedMotionKey) == 1; }

bool Setting::ColourBlind() { return engine::Preferences::GetInt(kColourBlindKey) == 1; }

}  // namespace game
