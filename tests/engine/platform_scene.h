#pragma once
// A small scene for the platform tests: a camera showing 100 px a unit on a 540 x 960 screen,
// centred on the origin, and helpers for plain coloured and textured squares.
#include <memory>

#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"

namespace platformtest {

// An image of one colour, RGBA.
inline engine::Image Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  engine::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.At(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
  return img;
}

class Scene {
 public:
  Scene() {
    engine::Screen::Set(540, 960);
    camera = world.CreateNode("Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.8f;  // 960 px / 9.6 units
    camera->backgroundColor = engine::Color::Rgb(0, 0, 255);
  }

  // A square of `units` at `at`: plain coloured without a texture, else the texture tinted.
  engine::SpriteRenderer* Square(engine::Vec3 at, engine::Color color, engine::TexturePtr texture = nullptr, float units = 1,
                                 int order = 0) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    const int w = texture ? texture->image.width : 100, h = texture ? texture->image.height : 100;
    sprite->rect = {0, 0, w, h};
    sprite->pixelsPerUnit = w / units;
    engine::Node* n = world.CreateNode("square");
    n->localPosition = at;
    auto* r = n->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->color = color;
    r->sortingOrder = order;
    return r;
  }

  engine::World world;
  engine::Camera* camera;
};

}  // namespace platformtest
