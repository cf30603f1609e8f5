#pragma once
// A glyph as a signed distance field in pixels (negative inside), so outlines and shadows of any
// width come from one picture. Built from the font's rendering or, without a font, from strokes.
#include <string>
#include <vector>

#include "engine/gfx/font.h"

namespace app::art {

struct GlyphField {
  int width = 0, height = 0;
  int padding = 0;  // pixels of room around the glyph's own box
  std::vector<float> distance;

  GlyphField() = default;
  GlyphField(int w, int h, int pad) : width(w), height(h), padding(pad), distance(static_cast<std::size_t>(w) * h, 1e9f) {}
  float At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 1e9f : distance[static_cast<std::size_t>(y) * width + x];
  }
  int Advance() const { return width - 2 * padding; }
};

// The digit from the font's rendering (white on transparent) at a line height in pixels; empty
// when the rasteriser gives nothing visible.
GlyphField FontDigitField(engine::FontRasterizer& fonts, char digit, int pixelHeight, int padding);
// The digit drawn with round strokes, for runs without a font.
GlyphField StrokeDigitField(char digit, int pixelHeight, int padding);
// Glyphs side by side, each moved by `tracking` pixels against the previous one.
GlyphField JoinFields(const std::vector<const GlyphField*>& glyphs, int tracking);

}  // namespace app::art
