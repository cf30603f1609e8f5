#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/gfx/scene_renderer.h"
#include "engine/platform/draw_list_renderer.h"
#include "tests/engine/platform_scene.h"

using namespace engine;
using platformtest::Scene;
using platformtest::Solid;

namespace {

// SDL's software renderer on a plain surface: no video driver needed.
class SoftwareTarget {
 public:
  SoftwareTarget()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
  // The renderer draws into the surface, so it is destroyed first.
  ~SoftwareTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  // Declared before renderer_, because members are initialised in this order and the renderer is
  // built from the surface.
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

// Leaves out alpha and widens to int, so that channels print as numbers and can be compared with a
// tolerance.
std::array<int, 3> Rgb(const Image& img, int x, int y) {
  const std::uint8_t* p = img.At(x, y);
  return {p[0], p[1], p[2]};
}

class DrawPaths : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(target.Renderer()) << SDL_GetError(); }
  // Refills the shared list and returns it. Tests that then draw list itself repeat the same frame
  // without collecting again.
  const DrawList& Collected() {
    CollectScene(scene.world, *scene.camera, list);
    return list;
  }
  SoftwareTarget target;
  Scene scene;
  DrawList list;
};

TEST_F(DrawPaths, TheCpuPathDrawsWhatSdlsTrianglesDraw) {
  TexturePtr checker = MakeTexture(Solid(4, 4, 0, 200, 0));
  checker->image.At(0, 0)[0] = 255;                                      // the top-left texel is yellow: shows orientation
  scene.Square({0, 0, 0}, Color::Rgb(255, 0, 0));                        // plain
  scene.Square({-1.5f, 2.5f, 0}, Color::White(), checker, 2);            // 50 px a texel
  scene.Square({1.5f, 2.5f, 0}, Color::Rgb(255, 128, 255), checker, 2);  // tinted
  scene.Square({1.5f, -2, 0}, Color::Rgb(255, 255, 255, 128), MakeTexture(Solid(2, 2, 255, 255, 0)));  // half alpha
  scene.Square({-1.5f, -2, 0}, Color::Rgb(0, 255, 255))->node()->localRotation = 45;                   // triangles
  scene.Square({0, 4.5f, 0}, Color::White(), checker, 2)->node()->localScale = {-1, 1, 1};             // mirrored

  struct Probe {
    const char* what;
    int x, y;
  };
  const Probe probes[] = {
      {"plain", 270, 480},          {"texel", 145, 255},           {"top-left texel", 45, 155},
      {"tinted", 445, 255},         {"tinted top-left", 345, 155}, {"half alpha", 420, 680},
      {"rotated centre", 120, 680}, {"rotated corner", 120, 620},  {"outside the rotated", 70, 630},
      {"mirrored", 200, 10},        {"mirrored right", 345, 110},  {"background", 5, 950},
  };
  DrawListRenderer geometry(target.Renderer(), DrawListRenderer::Path::Geometry);
  geometry.Draw(Collected());
  const Image reference = geometry.ReadPixels();
  DrawListRenderer cpu(target.Renderer(), DrawListRenderer::Path::Cpu);
  cpu.Draw(Collected());
  const Image drawn = cpu.ReadPixels();
  for (const Probe& p : probes) {
    const auto want = Rgb(reference, p.x, p.y), got = Rgb(drawn, p.x, p.y);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 2) << p.what << " channel " << c;
  }
  EXPECT_EQ(Rgb(drawn, 45, 155), (std::array<int, 3>{255, 200, 0}));
  EXPECT_EQ(Rgb(drawn, 345, 155), (std::array<int, 3>{255, 100, 0}));
}

// Where the renderer has no window (it draws into a surface of its own), the Cpu path draws a
// changed place into a picture and copies it out: what it leaves alone must still be there.
TEST_F(DrawPaths, TheCpuPathRedrawsAChangedPlaceAndKeepsTheRestOfTheFrame) {
  SpriteRenderer* left = scene.Square({-1.5f, 0, 0}, Color::Rgb(255, 0, 0));
  scene.Square({1.5f, 0, 0}, Color::Rgb(0, 255, 0));
  DrawListRenderer cpu(target.Renderer(), DrawListRenderer::Path::Cpu);
  cpu.Draw(Collected());
  left->color = Color::Rgb(255, 255, 0);
  cpu.Draw(Collected(), {PixelRect{0, 0, 270, 960}});
  const Image partly = cpu.ReadPixels();
  EXPECT_EQ(Rgb(partly, 120, 480), (std::array<int, 3>{255, 255, 0}));
  EXPECT_EQ(Rgb(partly, 420, 480), (std::array<int, 3>{0, 255, 0}));
  cpu.Draw(list);
  EXPECT_TRUE(partly.pixels == cpu.ReadPixels().pixels) << "the same as the whole frame drawn afresh";
}

TEST_F(DrawPaths, TwoTrianglesSharingAnEdgeBlendItOnce) {
  // A rotated half-transparent square: its diagonal must not come out darker than its body.
  SpriteRenderer* square = scene.Square({0, 0, 0}, Color::Rgb(255, 255, 255, 128), nullptr, 3);
  square->node()->localRotation = 30;
  scene.camera->backgroundColor = Color::Black();
  DrawListRenderer cpu(target.Renderer(), DrawListRenderer::Path::Cpu);
  cpu.Draw(Collected());
  const Image img = cpu.ReadPixels();
  // White at alpha 128 over black gives 128. A pixel on the diagonal blended twice would be near
  // 192. The window lies around the centre, where the diagonal passes, and well inside the 300 px
  // square.
  for (int y = 440; y < 520; ++y)
    for (int x = 230; x < 310; ++x) ASSERT_EQ(img.At(x, y)[0], 128) << x << "," << y;
}

TEST_F(DrawPaths, ShapesOffTheScreenOrNotNumbersAreClippedOrSkipped) {
  const float nan = std::nanf(""), huge = 1e30f;
  TexturePtr tex = MakeTexture(Solid(2, 2, 9, 9, 9));
  DrawList bad;
  bad.clearColor = Color::Black();
  const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  // The first quad reaches far beyond the screen on every side and has to be clipped, not dropped;
  // the second has NaN corners, and the third lies wholly off the screen.
  const Vec2 quads[][4] = {{{-huge, huge}, {huge, huge}, {huge, -huge}, {-huge, -huge}},  // the whole screen
                           {{nan, 10}, {20, 10}, {20, 0}, {nan, 0}},
                           {{-50, 2000}, {-10, 2000}, {-10, 1500}, {-50, 1500}}};
  const Color w = Color::White();
  for (const auto& q : quads) bad.AddQuad(tex.get(), q, uv, w, 0);
  bad.AddTriangles(nullptr, {{{0, 0}, {}, w}, {{nan, 5}, {}, w}, {{5, huge}, {}, w}}, 0);
  const Vec2 weirdUv[4] = {{nan, huge}, {-huge, 1}, {1, nan}, {0, 0}};
  // Not axis-aligned, so the NaN and huge texture coordinates are also tried on a slanted shape.
  const Vec2 rotated[4] = {{10, 10}, {30, 12}, {28, 32}, {8, 30}};
  bad.AddQuad(tex.get(), rotated, weirdUv, w, 0);
  DrawListRenderer cpu(target.Renderer(), DrawListRenderer::Path::Cpu);
  cpu.Draw(bad);
  // The centre shows the texture of the screen-filling quad. For the other shapes the test is
  // mainly that drawing them returns at all.
  EXPECT_EQ(Rgb(cpu.ReadPixels(), 270, 480), (std::array<int, 3>{9, 9, 9}));
}

TEST_F(DrawPaths, GeometryUploadsATextureOncePerVersionAndBatchesByTexture) {
  TexturePtr tex = MakeTexture(Solid(4, 4, 10, 20, 30));
  for (int i = 0; i < 3; ++i) scene.Square({i - 1.f, 0, 0}, Color::White(), tex);
  scene.Square({0, 3, 0}, Color::White(), nullptr, 1, 1);  // untextured, drawn after
  DrawListRenderer r(target.Renderer(), DrawListRenderer::Path::Geometry);
  r.Draw(Collected());
  r.Draw(list);
  EXPECT_EQ(r.Textures().Uploads(), 1u);
  // Three squares share a texture and form one batch, and the untextured one forms the second. The
  // count is still 2 after two draws, so it covers the latest draw only.
  EXPECT_EQ(r.Batches(), 2);

  tex->image = Solid(4, 4, 200, 0, 0);
  // The new pixels are picked up through the version; list need not be collected again, because it
  // refers to the texture itself.
  ++tex->version;
  r.Draw(list);
  EXPECT_EQ(r.Textures().Uploads(), 2u);
  EXPECT_EQ(Rgb(r.ReadPixels(), 270, 480), (std::array<int, 3>{200, 0, 0}));
}

// A panel that paints much of the frame opaque hides the layers under it: they are drawn only around
// it, whole frame or changed place, and the picture is the same as with every layer drawn everywhere.
TEST_F(DrawPaths, GeometryLeavesOutWhatAnOpaquePanelHidesAndShowsTheSamePicture) {
  TexturePtr ground = MakeTexture(Solid(4, 4, 200, 100, 50)), panel = MakeTexture(Solid(4, 4, 20, 40, 60)),
             label = MakeTexture(Solid(2, 2, 250, 250, 250));
  const auto build = [&](float dim, bool opaqueKnown) {
    DrawList l;
    l.clearColor = Color::Rgb(10, 10, 10);
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const auto quad = [&](const Texture* t, const PixelRect& r, Color c, int order, bool opaque) {
      const float x0 = static_cast<float>(r.x0), y0 = static_cast<float>(r.y0), x1 = static_cast<float>(r.x1),
                  y1 = static_cast<float>(r.y1);
      const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
      l.AddQuad(t, corners, uv, c, order, opaque && opaqueKnown ? r : PixelRect{});
    };
    quad(ground.get(), {0, 0, 540, 600}, Color::White(), 0, true);
    quad(nullptr, {100, 300, 400, 700}, Color::Rgb(0, 255, 0, 128), 1, false);  // reaches under the panel
    quad(nullptr, {0, 0, 540, 960}, Color::Rgb(0, 0, 0, 255 * dim), 2, false);  // the dimming backdrop
    quad(panel.get(), {120, 200, 420, 760}, Color::White(), 3, true);
    quad(label.get(), {150, 400, 390, 430}, Color::Rgb(255, 255, 255, 200), 4, false);
    l.Sort();
    return l;
  };
  SoftwareTarget other;  // the reference is drawn apart
  const auto everywhere = [&](float dim) {
    DrawListRenderer plain(other.Renderer(), DrawListRenderer::Path::Geometry);
    plain.Draw(build(dim, false));
    return plain.ReadPixels();
  };
  DrawListRenderer r(target.Renderer(), DrawListRenderer::Path::Geometry);
  const DrawList first = build(0.2f, true);
  r.Draw(first);
  const Image whole = r.ReadPixels();
  EXPECT_TRUE(whole.pixels == everywhere(0.2f).pixels) << "the whole frame";
  EXPECT_EQ(Rgb(whole, 270, 600), (std::array<int, 3>{20, 40, 60})) << "the panel";
  // The backdrop darkens: a changed place across the panel's edge, then one inside it.
  for (const PixelRect& place : {PixelRect{50, 150, 500, 800}, PixelRect{200, 300, 300, 500}}) {
    const DrawList darker = build(0.5f, true);
    r.Draw(darker, {place}, 2);
    const Image all = everywhere(0.5f);
    const Image shown = r.ReadPixels();
    for (int y = place.y0; y < place.y1; ++y)
      for (int x = place.x0; x < place.x1; ++x) ASSERT_EQ(Rgb(shown, x, y), Rgb(all, x, y)) << x << "," << y;
    r.Draw(first);
  }
}

TEST_F(DrawPaths, GeometryFreesTexturesNotDrawnForAWhile) {
  scene.Square({0, 0, 0}, Color::White(), MakeTexture(Solid(2, 2, 1, 2, 3)));
  const DrawList empty;
  DrawListRenderer r(target.Renderer(), DrawListRenderer::Path::Geometry);
  r.Draw(Collected());
  // The texture survives exactly kMaxIdleFrames draws without use, and the next one frees it. The
  // sprite still holds it, so only the renderer's copy goes.
  for (std::uint64_t i = 0; i < TextureCache::kMaxIdleFrames; ++i) r.Draw(empty);
  EXPECT_EQ(r.Textures().Size(), 1u);
  r.Draw(empty);
  EXPECT_EQ(r.Textures().Size(), 0u);
}

// A texture that is gone (a label drawn again at another size) takes its copy with it at the end of
// the next frame; one that no shared pointer holds goes only once idle.
TEST_F(DrawPaths, GeometryFreesTheCopyOfATextureThatIsGoneAtOnce) {
  TexturePtr shared = MakeTexture(Solid(2, 2, 1, 2, 3));
  Texture local(Solid(2, 2, 4, 5, 6));
  const Vec2 corners[4] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  DrawList both;
  both.AddQuad(shared.get(), corners, uvs, Color::White(), 0);
  both.AddQuad(&local, corners, uvs, Color::White(), 1);
  DrawListRenderer r(target.Renderer(), DrawListRenderer::Path::Geometry);
  r.Draw(both);
  ASSERT_EQ(r.Textures().Size(), 2u);
  shared.reset();
  r.Draw(DrawList{});
  EXPECT_EQ(r.Textures().Size(), 1u);
}

// Art that can make its image again keeps no CPU copy once uploaded; its upload is kept however
// long it goes undrawn, and after a lost context or a low-memory purge it is made and drawn again.
TEST_F(DrawPaths, GeometryLetsGoOfRemakeablePixelsAndMakesThemAgainWhenForgotten) {
  int made = 0;
  TexturePtr tex = MakeTexture(Solid(4, 4, 10, 200, 30));
  tex->remake = [&made] { return ++made, Solid(4, 4, 10, 200, 30); };
  scene.Square({0, 0, 0}, Color::White(), tex);
  DrawListRenderer r(target.Renderer(), DrawListRenderer::Path::Geometry);
  r.Draw(Collected());
  EXPECT_TRUE(tex->PixelsLetGo());
  EXPECT_EQ(tex->image.pixels.capacity(), 0u);  // the memory itself is given back
  EXPECT_EQ(tex->image.width, 4);               // what sprites measure stays
  const DrawList empty;
  for (std::uint64_t i = 0; i <= TextureCache::kMaxIdleFrames; ++i) r.Draw(empty);
  EXPECT_EQ(r.Textures().Size(), 1u);
  EXPECT_EQ(made, 0);

  EXPECT_GE(r.ForgetTextures(), 4u * 4 * 4);
  r.Draw(list);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Rgb(r.ReadPixels(), 270, 480), (std::array<int, 3>{10, 200, 30}));
  EXPECT_TRUE(tex->PixelsLetGo());

  DrawListRenderer cpu(target.Renderer(), DrawListRenderer::Path::Cpu);  // a reader of the pixels has them made
  cpu.Draw(list);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(Rgb(cpu.ReadPixels(), 270, 480), (std::array<int, 3>{10, 200, 30}));
}

// Pixels made again at another size would put every sprite out of place: logged, not drawn.
TEST(TexturePixels, AnImageMadeAgainAtAnotherSizeIsLoggedAndNotUsed) {
  Texture tex(Solid(4, 4, 1, 2, 3));
  tex.remake = [] { return Solid(2, 2, 1, 2, 3); };
  EXPECT_EQ(tex.LetGoOfPixels(), 4u * 4 * 4);
  LogCapture log;
  EXPECT_FALSE(tex.Pixels().WellFormed());
  EXPECT_TRUE(log.Contains("made again as 2x2"));
  Texture kept(Solid(4, 4, 1, 2, 3));  // nothing to make it again with: kept
  EXPECT_EQ(kept.LetGoOfPixels(), 0u);
  EXPECT_TRUE(kept.Pixels().WellFormed());
}

TEST_F(DrawPaths, AMalformedTextureIsLoggedOnceAndSkippedOnEitherPath) {
  auto bad = MakeTexture(Image(4, 4));
  bad->image.pixels.resize(3);
  scene.Square({0, 0, 0}, Color::White(), bad);
  for (auto path : {DrawListRenderer::Path::Geometry, DrawListRenderer::Path::Cpu}) {
    SCOPED_TRACE(path == DrawListRenderer::Path::Cpu ? "cpu path" : "geometry path");
    DrawListRenderer r(target.Renderer(), path);
    LogCapture log;
    r.Draw(Collected());
    r.Draw(list);
    EXPECT_EQ(log.Lines().size(), 1u);  // once, not every frame
    EXPECT_TRUE(log.Contains("malformed"));
    EXPECT_EQ(Rgb(r.ReadPixels(), 270, 480), (std::array<int, 3>{0, 0, 255}));
  }
}

}  // namespace
