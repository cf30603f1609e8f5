#pragma once
// The largest rectangle of an image's part whose pixels are all wholly opaque: what a picture
// drawn at full alpha hides of everything under it.
#include "engine/gfx/image.h"
#include "engine/gfx/sprite.h"

namespace engine {

// Within `part` of `image`, in pixels from the part's top-left; empty where no pixel is opaque.
RectI OpaqueInterior(const Image& image, const RectI& part);

}  // namespace engine
