#pragma once
// A line (or lines, split at '\n') of text. fontSize is the line height in world units.
#include <string>

#include "engine/gfx/renderer2d.h"
#include "engine/gfx/image.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class TextLabel final : public Renderer2D {
 public:
  std::string text;
  float fontSize = 0.4f;
  bool bold = false;
  TextAlign align = TextAlign::Center;
  // When above 0: the widest the text may be, in local units; a longer text (a longer language,
  // say) is drawn smaller to fit rather than cut off at the screen's edge.
  float maxWidth = 0;

  void Collect(DrawList& list, const Camera& camera) override;

 private:
  TexturePtr cached_;
  std::string cachedText_;
  int cachedPixels_ = 0;
  bool cachedBold_ = false;
  float cachedMaxWidth_ = 0;
};

}  // namespace engine
