#pragma once
// One of the maker's other games, as the cross-promotion list holds it.
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/gfx/screen_image.h"

namespace sdk {

struct OtherGameModel {
  std::string avatar;  // address of the game's picture
  std::string link;    // its store link
  std::string name;
  engine::Ref<engine::ScreenImage> uiItem;  // the element showing this entry, if any
  std::int32_t value = 0;
};

}  // namespace sdk
