#pragma once
// Text through SDL_ttf in DejaVu Sans (regular and bold): white glyphs on transparent, lines split
// at '\n', each line pixelHeight tall (to a pixel: not every height has a point size). Needs no
// window, so art can be drawn before one exists.
#include <map>
#include <string>

#include "engine/gfx/font.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TtfFontRasterizer : public FontRasterizer {
 public:
  static constexpr int kMaxPixelHeight = 1024;

  // Finds the fonts (see FindFont); when the regular one is missing it logs where it looked and
  // text is not drawn.
  TtfFontRasterizer();
  ~TtfFontRasterizer() override;
  TtfFontRasterizer(const TtfFontRasterizer&) = delete;
  TtfFontRasterizer& operator=(const TtfFontRasterizer&) = delete;

  bool Ready() const { return !regularPath_.empty(); }
  Image Render(const std::string& utf8, int pixelHeight, bool bold) override;
  // Closes the open fonts (each holds its glyph cache and shaping tables); they open again on
  // demand.
  std::size_t ReleaseCaches() override;

  // The path of a font file: in $BRIXEL_FONT_DIR, then the usual font folders (searched through),
  // or empty.
  static std::string FindFont(const std::string& fileName);

 private:
  // One open font a file, set to the size of the text drawn: each open font holds a copy of the
  // file's shaping tables, and text is drawn seldom (labels keep their pictures).
  struct Face {
    TTF_Font* font = nullptr;
    int pointSize = 0;                     // set now
    std::map<int, int> pointSizeOfHeight;  // pixel height -> the point size that gives it
  };
  TTF_Font* FontFor(int pixelHeight, bool bold);
  static int FitPointSize(Face& face, int pixelHeight);

  bool ttfStarted_ = false;
  std::string regularPath_, boldPath_;
  Face regular_, bold_;
};

}  // namespace engine
