#pragma once
// The pause panel's switches, each storing its preference and showing the image of its state:
// sound and music ("Sounce", "Music"; 1 = on), vibration (kept by the device services), less
// motion ("ReducedMotion") and colour-blind mode ("ColourBlind"; both 1 = on, off when absent).
// Sprites: index 0 is the switched-off image, index 1 the switched-on one.
#include <array>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/sprite.h"

namespace game {

class Setting : public engine::Component {
 public:
  std::array<engine::SpritePtr, 2> _sounceSprite;
  std::array<engine::SpritePtr, 2> _musicSprite;
  std::array<engine::SpritePtr, 2> _vibrateSprite;
  std::array<engine::SpritePtr, 2> _motionSprite;
  std::array<engine::SpritePtr, 2> _colourBlindSprite;
  engine::Ref<engine::ScreenImage> _sounceImg;
  engine::Ref<engine::ScreenImage> _musicImg;
  engine::Ref<engine::ScreenImage> _vibrateImg;
  engine::Ref<engine::ScreenImage> _motionImg;
  engine::Ref<engine::ScreenImage> _colourBlindImg;
  engine::Signal _colourBlindChanged;  // the scene redraws the blocks

  void SettingSounce();
  // Also starts or stops the music at once.
  void SettingMusic();
  void SettingVibrate();
  void SettingReducedMotion();
  void SettingColourBlind();

  static bool ReducedMotion();
  static bool ColourBlind();

 protected:
  void OnCreate() override;
};

}  // namespace game
