#pragma once
// A line (or lines, split at '\n') of text. fontSize is the line height in world units.
#include <string>

#include "engine/gfx/renderer2d.h"
#include "engine/gfx/image.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class TextLabel : public Renderer2D {
 public:
  std::string text;
  float fontSize = 0.4f;
  bool bold = false;
  TextAlign align = TextAlign::Center;

  void Collect(DrawList& list, const Camera& camera) override;

 private:
  TexturePtr cached_;
  std::string cachedText_;
  int cachedPixels_ = 0;
  bool cachedBold_ = false;
};

}  // namespace engine
