#pragma once
// The template of one mission row (480 x 120 canvas pixels, centred on its origin): card, reward
// preview on the left, title and description, progress bar with its percentage, use button and
// new-entry badge on the right.
#include "engine/gfx/sprite.h"
#include "engine/scene/template.h"

namespace app {

// Sorting orders of the missions screens, above the game and its HUD.
namespace missions_layer {
inline constexpr int kDim = 150;  // the panel's modal backdrop
inline constexpr int kPanel = 160;
inline constexpr int kRow = 200;
inline constexpr int kRowParts = 203;  // above the reward preview (202)
inline constexpr int kButtons = 250;
inline constexpr int kPopup = 300;
inline constexpr int kPopupParts = 315;  // above the pop-up's reward preview (312)
}  // namespace missions_layer

inline constexpr float kRowWidth = 480, kRowHeight = 120;

engine::Template MissionRowTemplate(const engine::SpriteAtlasPtr& missionsArt);

}  // namespace app
