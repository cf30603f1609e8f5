#pragma once
// The look of every icon glyph: white over its own soft shadow, greying a little towards the
// bottom, on a 128 px square.
#include <functional>

#include "app/art/raster.h"
#include "engine/gfx/image.h"

namespace app::art {

// `draw` adds the glyph's shape to the square's mask.
engine::Image WhiteGlyph(const std::function<void(Mask&)>& draw);

}  // namespace app::art
