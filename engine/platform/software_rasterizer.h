#pragma once
// Draws a DrawList on the CPU into an opaque RGBA frame, for SDL's software renderer, whose own
// triangle filling is several times too slow for a frame budget. Sprites, text and panels (quads
// aligned with the screen) are filled row by row; any other triangle by edge functions with a
// top-left fill rule, so two triangles sharing an edge never blend it twice. Straight-alpha
// blending, nearest-texel sampling.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/gfx/draw_list.h"

namespace engine {

class SoftwareRasterizer {
 public:
  // Draws the list into a frame of width x height pixels, rows `pitch` pixels apart from the top,
  // first cleared to the list's clear colour.
  void Draw(const DrawList& list, std::uint32_t* frame, int width, int height, int pitch);
  // The same, but only the pixels within `clip` are cleared or drawn; the others keep theirs.
  void Draw(const DrawList& list, std::uint32_t* frame, int width, int height, int pitch, const PixelRect& clip);

 private:
  bool Usable(const Texture* texture);
  void DrawQuad(const Vertex* v, const Texture* texture);
  void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture);

  std::uint32_t* Row(int y) const { return frame_ + static_cast<std::ptrdiff_t>(y) * pitch_; }

  std::uint32_t* frame_ = nullptr;
  int pitch_ = 0;
  PixelRect clip_;
  std::vector<int> columns_;                                       // texel column of each pixel column of the quad being drawn
  std::set<std::pair<std::uint64_t, std::uint32_t>> badTextures_;  // (id, version), logged once
};

}  // namespace engine
