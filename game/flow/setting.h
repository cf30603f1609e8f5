#pragma once
// The sound and music switches: each stores its preference ("Sounce", "Music"; 1 = on) and shows
// the image of its state. Sprites: index 0 is the switched-off image, index 1 the switched-on one.
#include <array>

#include "engine/core/component.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/sprite.h"

namespace game {

class Setting : public engine::Component {
 public:
  std::array<engine::SpritePtr, 2> _sounceSprite;
  std::array<engine::SpritePtr, 2> _musicSprite;
  engine::Ref<engine::ScreenImage> _sounceImg;
  engine::Ref<engine::ScreenImage> _musicImg;

  void SettingSounce();
  // Also starts or stops the music at once.
  void SettingMusic();

 protected:
  void OnCreate() override;
};

}  // namespace game
