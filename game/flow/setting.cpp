#include "game/flow/setting.h"

#include <string>

#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "game/flow/audio_controller.h"
#include "game/flow/preference_keys.h"
#include "sdk/device/game_helper.h"

namespace game {
namespace {

// The switch's state from its preference: 1 is on, 0 off (and `absent` when never set); anything
// else is logged and shown as off, which is how its readers take it too.
int SwitchState(const char* key, int absent = 0) {
  const int value = engine::Preferences::GetInt(key, absent);
  if (value != 0 && value != 1)
    engine::Log::Warning(std::string("switch ") + key + " has value " + std::to_string(value) + "; shown as off");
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
  Show(_sounceImg, _sounceSprite, SwitchState(prefs::kSounce));
  Show(_musicImg, _musicSprite, SwitchState(prefs::kMusic));
  Show(_vibrateImg, _vibrateSprite, sdk::GameHelper::vibrationOn() ? 1 : 0);
  Show(_motionImg, _motionSprite, SwitchState(prefs::kReducedMotion));
  Show(_colourBlindImg, _colourBlindSprite, SwitchState(prefs::kColourBlind));
}

void Setting::SettingSounce() { Show(_sounceImg, _sounceSprite, Toggle(prefs::kSounce)); }

void Setting::SettingMusic() {
  Show(_musicImg, _musicSprite, Toggle(prefs::kMusic));
  if (AudioController* audio = AudioController::Instance()) audio->PlayMusic();
}

void Setting::SettingVibrate() {
  const bool on = !sdk::GameHelper::vibrationOn();
  sdk::GameHelper::setVibrationOn(on);
  Show(_vibrateImg, _vibrateSprite, on ? 1 : 0);
}

void Setting::SettingReducedMotion() { Show(_motionImg, _motionSprite, Toggle(prefs::kReducedMotion)); }

void Setting::SettingColourBlind() {
  Show(_colourBlindImg, _colourBlindSprite, Toggle(prefs::kColourBlind));
  _colourBlindChanged.Raise();
}

bool Setting::ReducedMotion() { return engine::Preferences::GetInt(prefs::kReducedMotion) == 1; }

bool Setting::ColourBlind() { return engine::Preferences::GetInt(prefs::kColourBlind) == 1; }

}  // namespace game
