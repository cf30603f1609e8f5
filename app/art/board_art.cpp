#include "app/art/board_art.h"

#include "app/art/atlas_builder.h"
#include "app/art/block_art.h"
#include "app/art/raster.h"

namespace app::art {
namespace {

constexpr int S = kBlockPixels;

// A deep blue-violet gradient with a soft light at the top, faint bokeh and a vignette.
engine::Image Background() {
  const int w = 180, h = 320;
  Canvas c(w, h);
  c.Fill(RoundRect{w / 2.f, h / 2.f, w / 2.f, h / 2.f, 0},
         VerticalGradient3{0, static_cast<float>(h), 0.45f, Hex(kBackdropTop), Hex(kBackdropMiddle), Hex(kBackdropBottom)});
  c.Glow(Ellipse{w * 0.5f, -h * 0.08f, w * 0.6f, h * 0.18f}, Hex(kBackdropLight, 0.22f), h * 0.37f);
  // Faint bokeh: centre and radius as shares of the width and height.
  const struct {
    float x, y, r, a;
  } bokeh[] = {{0.16f, 0.18f, 0.18f, 0.05f},
               {0.82f, 0.31f, 0.24f, 0.04f},
               {0.27f, 0.64f, 0.27f, 0.035f},
               {0.78f, 0.82f, 0.16f, 0.05f},
               {0.55f, 0.49f, 0.12f, 0.03f}};
  for (const auto& b : bokeh) c.Glow(Circle{b.x * w, b.y * h, b.r * w * 0.6f}, Hex(0x9DB0FF, b.a), b.r * w * 0.5f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float nx = (x + 0.5f) / w - 0.5f, ny = (y + 0.5f) / h - 0.5f;
      const float v = Smoothstep(0.25f, 0.75f, Len(nx * 1.1f, ny));
      c.Blend(x, y, Hex(0x05060F), 0.55f * v);
    }
  return c.ToImage();
}

// The panel behind the grid: dark glass with a light border and a soft drop shadow.
engine::Image BoardPanel(float pixelsPerUnit) {
  const float shadow = 0.25f * pixelsPerUnit, pad = kBoardPadding * pixelsPerUnit;
  const int size = static_cast<int>(std::lround(8 * pixelsPerUnit + 2 * (pad + shadow)));
  const float mid = size / 2.f, half = 4 * pixelsPerUnit + pad, drop = 0.06f * pixelsPerUnit;
  const RoundRect panel{mid, mid, half, half, 0.42f * pixelsPerUnit};
  const LinearGradient fill{0, mid - half, 0, mid + half, Hex(0x101538, 0.96f), Hex(0x0B0F2A, 0.96f)};
  const LinearGradient border{0, mid - half, 0, mid + half, Hex(0x5767B8, 0.9f), Hex(0x2C376F, 0.9f)};
  const Rgba shade = Hex(0x020309, 0.5f), groove = Hex(0x000000, 0.35f);
  return Compose(size, size, Hex(0x020309), [&](PixelStack& p, float x, float y) {
    const float d = panel(x, y);
    p.Over(shade, Halo(panel(x, y - drop), shadow));
    if (d > 1) return;
    p.Over(fill(x, y), Coverage(d));
    p.Over(border(x, y), Coverage(std::abs(d + 2.5f) - 1));
    p.Over(groove, Coverage(std::abs(d + 5) - 0.75f));
  });
}

// An empty slot, pressed into the panel: darker at the top where its wall casts a shadow.
engine::Image Cell() {
  Canvas c(S, S);
  const RoundRect slot{S / 2.f, S / 2.f, S / 2.f - 4, S / 2.f - 4, 16};
  c.Fill(Offset<RoundRect>{slot, 1.5f}, Hex(0x2B356E, 0.55f));
  c.Fill(slot, LinearGradient{0, 4, 0, S - 4.f, Hex(0x121637), Hex(0x1C2250)});
  c.Fill(Subtract<RoundRect, Moved<RoundRect>>{slot, {slot, 0, 7}}, Hex(0x05061A, 0.45f));
  c.Fill(Subtract<RoundRect, Moved<RoundRect>>{slot, {slot, 0, -3}}, Hex(0x3A4690, 0.35f));
  return c.ToImage();
}

// The landing ghost: a white outline around a faint fill (tinted by whoever draws it).
engine::Image Hint() {
  Canvas c(S, S);
  const RoundRect r{S / 2.f, S / 2.f, S / 2.f - 3, S / 2.f - 3, 18};
  c.Fill(r, RadialGradient{S / 2.f, S / 2.f, S * 0.7f, Hex(0xFFFFFF, 0.16f), Hex(0xFFFFFF, 0.4f)});
  c.Fill(Outline<Offset<RoundRect>>{{r, -2.5f}, 4}, Hex(0xFFFFFF, 0.92f));
  return c.ToImage();
}

// The highlight of a line about to clear: a bright glowing tile.
engine::Image LinePreview() {
  Canvas c(S, S);
  const RoundRect r{S / 2.f, S / 2.f, S / 2.f - 2, S / 2.f - 2, 18};
  c.Fill(r, RadialGradient{S / 2.f, S * 0.35f, S * 0.75f, Hex(0xFFFFFF, 0.55f), Hex(0xFFFFFF, 0.25f)});
  c.Fill(Outline<Offset<RoundRect>>{{r, -3}, 5}, Hex(0xFFFFFF, 0.7f));
  return c.ToImage();
}

engine::Image TraySlot(float pixelsPerUnit) {
  const int size = static_cast<int>(kTraySlotUnits * pixelsPerUnit);
  Canvas c(size, size);
  const RoundRect r{size / 2.f, size / 2.f, size / 2.f - 2, size / 2.f - 2, 0.4f * pixelsPerUnit};
  c.Fill(r, LinearGradient{0, 0, 0, static_cast<float>(size), Hex(0x8FA2FF, 0.07f), Hex(0x8FA2FF, 0.03f)});
  c.Fill(Outline<Offset<RoundRect>>{{r, -1}, 2}, Hex(0xAFC0FF, 0.12f));
  return c.ToImage();
}

}  // namespace

engine::SpriteAtlasPtr BuildBoardAtlas(Packing packing) {
  constexpr float kPanelPixelsPerUnit = 40, kTrayPixelsPerUnit = 64;
  AtlasBuilder atlas("Board", packing);
  atlas.Add("board", BoardPanel(kPanelPixelsPerUnit), kPanelPixelsPerUnit);
  atlas.Add("tray_slot", TraySlot(kTrayPixelsPerUnit), kTrayPixelsPerUnit);
  atlas.Add("cell", Cell(), S);
  atlas.Add("hint", Hint(), S);
  atlas.Add("line_preview", LinePreview(), S);
  engine::SpriteAtlasPtr out = atlas.Build();
  // Opaque to its edges and stretched over the screen: a texture of its own, so no padding shows.
  out->Add(engine::MakeSprite("background", Background(), 20));
  return out;
}

}  // namespace app::art
