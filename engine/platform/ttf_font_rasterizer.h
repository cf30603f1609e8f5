#pragma once
// Text through SDL_ttf in DejaVu Sans (regular and bold): white glyphs on transparent, lines split
// at '\n', each line pixelHeight tall (to a pixel: not every height has a point size). Needs no
// window, so art can be drawn before one exists.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/font.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TtfFontRasterizer : public FontRasterizer {
 public:
  // Open fonts kept (one per size and weight); the least recently used goes first.
  static constexpr std::size_t kMaxOpenFonts = 24;
  static constexpr int kMaxPixelHeight = 1024;

  // Finds the fonts (see FindFont); when the regular one is missing it logs where it looked and
  // text is not drawn.
  TtfFontRasterizer();
  ~TtfFontRasterizer() override;
  TtfFontRasterizer(const TtfFontRasterizer&) = delete;
  TtfFontRasterizer& operator=(const TtfFontRasterizer&) = delete;

  bool Ready() const { return !regularPath_.empty(); }
  Image Render(const std::string& utf8, int pixelHeight, bool bold) override;
  // Closes the open fonts (each holds its glyph cache); they open again on demand.
  std::size_t ReleaseCaches() override;

  // The path of a font file: in $BRIXEL_FONT_DIR, then the usual font folders (searched through),
  // or empty.
  static std::string FindFont(const std::string& fileName);

 private:
  struct OpenFont {
    int pixelHeight;
    bool bold;
    TTF_Font* font;
    std::uint64_t lastUse;
  };
  TTF_Font* FontFor(int pixelHeight, bool bold);
  TTF_Font* OpenSized(int pixelHeight, bool bold);

  bool ttfStarted_ = false;
  std::string regularPath_, boldPath_;
  std::vector<OpenFont> fonts_;
  std::uint64_t uses_ = 0;
};

}  // namespace engine
