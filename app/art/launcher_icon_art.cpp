#include "app/art/launcher_icon_art.h"

#include "app/art/block_art.h"
#include "app/art/board_art.h"
#include "app/art/raster.h"

namespace app::art {
namespace {

// Drawn at 6 px a dp, so the blocks keep their own 128 px and only ever shrink.
constexpr int kPixelsPerDp = 6;
constexpr int kLayerDp = 108, kVisibleDp = 72, kLegacyDp = 48;
// A legacy icon's shape leaves a margin of 1 dp (of 48) on each side.
constexpr float kLegacyMarginShare = 1.f / kLegacyDp;

struct Density {
  const char* name;
  float scale;  // pixels a dp
};
constexpr Density kDensities[] = {{"mdpi", 1}, {"hdpi", 1.5f}, {"xhdpi", 2}, {"xxhdpi", 3}, {"xxxhdpi", 4}};

// The game's backdrop: its gradient from top to bottom with the soft light above.
void PaintBackdrop(Canvas& c) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  c.Fill(RoundRect{w / 2, h / 2, w / 2, h / 2, 0},
         VerticalGradient3{0, h, 0.5f, Hex(kBackdropTop), Hex(kBackdropMiddle), Hex(kBackdropBottom)});
  c.Glow(Ellipse{w / 2, h * 0.1f, w * 0.45f, h * 0.2f}, Hex(kBackdropLight, 0.25f), h * 0.3f);
}

enum class Look { Jewels, Silhouette };

// A 2 x 2 piece in the middle: red, yellow, green and a blue star block on a soft shadow, or
// their white shapes alone for a launcher that tints icons in its own colours.
void DrawBlocks(Canvas& c, Look look = Look::Jewels) {
  constexpr int kGap = 4, kSpan = 2 * kBlockPixels + kGap;
  const int left = (c.Width() - kSpan) / 2, top = (c.Height() - kSpan) / 2;
  const float cx = c.Width() / 2.f, cy = c.Height() / 2.f, half = kSpan / 2.f;
  if (look == Look::Jewels) {
    Mask shadow(c.Width(), c.Height());
    shadow.Add(RoundRect{cx, cy + 10, half - 4, half - 4, 20});
    c.FillMask(shadow.Blurred(9), Hex(0x000000, 0.5f));
  }
  const struct {
    int colour;
    bool star;
    int column, row;
  } blocks[] = {{0, false, 0, 0}, {2, false, 1, 0}, {4, false, 0, 1}, {7, true, 1, 1}};
  for (const auto& b : blocks)
    c.DrawImage(look == Look::Jewels ? BlockPicture(b.colour, b.star) : BlockSilhouette(b.star),
                left + b.column * (kBlockPixels + kGap), top + b.row * (kBlockPixels + kGap));
}

enum class Layer { Background, Foreground, Monochrome };

Canvas AdaptiveLayer(Layer layer) {
  Canvas c(kLayerDp * kPixelsPerDp, kLayerDp * kPixelsPerDp);
  if (layer == Layer::Background) PaintBackdrop(c);
  if (layer == Layer::Foreground) DrawBlocks(c);
  if (layer == Layer::Monochrome) DrawBlocks(c, Look::Silhouette);
  return c;
}

// The visible middle of the adaptive icon, cut to a legacy shape.
template <class Shape>
Canvas Legacy(Shape (*shape)(float size)) {
  Canvas c(kVisibleDp * kPixelsPerDp, kVisibleDp * kPixelsPerDp);
  PaintBackdrop(c);
  DrawBlocks(c);
  c.ClipTo(shape(static_cast<float>(c.Width())));
  return c;
}

RoundRect RoundedSquare(float size) {
  const float half = size / 2 - size * kLegacyMarginShare;
  return {size / 2, size / 2, half, half, size / 6};
}
Circle Disc(float size) { return {size / 2, size / 2, size / 2 - size * kLegacyMarginShare}; }

}  // namespace

std::vector<LauncherIconFile> LauncherIconFiles() {
  const struct {
    const char* name;
    Canvas master;
    int dp;
  } icons[] = {{"ic_launcher", Legacy(RoundedSquare), kLegacyDp},
               {"ic_launcher_round", Legacy(Disc), kLegacyDp},
               {"ic_launcher_foreground", AdaptiveLayer(Layer::Foreground), kLayerDp},
               {"ic_launcher_background", AdaptiveLayer(Layer::Background), kLayerDp},
               {"ic_launcher_monochrome", AdaptiveLayer(Layer::Monochrome), kLayerDp}};
  std::vector<LauncherIconFile> files;
  for (const Density& d : kDensities)
    for (const auto& icon : icons) {
      const int size = static_cast<int>(icon.dp * d.scale);
      files.push_back({std::string("mipmap-") + d.name + "/" + icon.name + ".png", icon.master.Downscaled(size, size).ToImage()});
    }
  return files;
}

}  // namespace app::art
