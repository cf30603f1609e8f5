#pragma once
// CPU pictures and the textures made from them. Pixels are RGBA8 with straight alpha, row-major
// from the top row.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // 4 bytes a pixel: r, g, b, a

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  // Not empty, and holding exactly width x height pixels: safe to draw.
  bool WellFormed() const { return !Empty() && pixels.size() == static_cast<std::size_t>(width) * height * 4; }
  std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// A texture: an image the renderer uploads once. Changing the image needs a higher version.
// A texture that can make its image again (`remake`) lets a renderer that keeps its own copy
// drop the pixels once uploaded; whoever reads them next (Pixels) has them made again.
// Made through MakeTexture, a texture tells a renderer's copy of it when it is gone.
struct Texture : std::enable_shared_from_this<Texture> {
  // Its width and height stay when the pixels are let go of: read the pixels through Pixels().
  mutable Image image;
  std::uint64_t id;
  std::uint32_t version = 0;
  std::function<Image()> remake;  // the same pixels as `image` holds now; none: they are kept

  explicit Texture(Image img);
  // The pixels, made again first if they were let go of.
  const Image& Pixels() const;
  // Lets go of the pixels when they can be made again: the bytes freed.
  std::size_t LetGoOfPixels() const;
  bool PixelsLetGo() const { return image.pixels.empty() && !image.Empty(); }
};

using TexturePtr = std::shared_ptr<Texture>;
TexturePtr MakeTexture(Image image);

}  // namespace engine
