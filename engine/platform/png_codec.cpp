#include "engine/platform/png_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <memory>

#include "engine/core/log.h"
#include "engine/store/files.h"

namespace engine {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL stream that appends to a byte vector.
std::vector<std::uint8_t>& Bytes(SDL_RWops* rw) { return *static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1); }
Sint64 VectorSize(SDL_RWops* rw) { return static_cast<Sint64>(Bytes(rw).size()); }
Sint64 VectorSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  // Only "where am I" is needed by the PNG writer; the stream always sits at its end.
  return offset == 0 && whence != RW_SEEK_SET ? VectorSize(rw) : -1;
}
size_t VectorWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  Bytes(rw).insert(Bytes(rw).end(), p, p + size * count);
  return count;
}
size_t NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int FreeStream(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

SDL_RWops* VectorStream(std::vector<std::uint8_t>& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->size = VectorSize;
  rw->seek = VectorSeek;
  rw->read = NoRead;
  rw->write = VectorWrite;
  rw->close = FreeStream;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  return rw;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
  // The bytes 00 00 02 1C give 2 * 256 + 28 = 540.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Reads the size from the header (signature, then the IHDR chunk) without decoding anything.
bool ReadHeader(std::span<const std::uint8_t> b, std::uint32_t& w, std::uint32_t& h) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
  w = BigEndian32(b.data() + 16);
  h = BigEndian32(b.data() + 20);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  std::vector<std::uint8_t> out;
  if (image.Empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    Log::Error("png: cannot encode a malformed image");
    return out;
  }
  // SDL only reads the pixels while saving.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height,
                                                        32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
  SDL_RWops* stream = surface ? VectorStream(out) : nullptr;
  if (!stream || IMG_SavePNG_RW(surface.get(), stream, 1) != 0) {
    Log::Error(std::string("png: cannot encode: ") + SDL_GetError());
    out.clear();
  }
  return out;
}

bool DecodePng(std::span<const std::uint8_t> bytes, Image& out, int maxWidth, int maxHeight) {
  std::uint32_t w = 0, h = 0;
  if (bytes.size() > INT_MAX || !ReadHeader(bytes, w, h) || w == 0 || h == 0) {
    Log::Warning("png: not a PNG picture (" + std::to_string(bytes.size()) + " bytes); refused");
    return false;
  }
  if (w > static_cast<std::uint32_t>(maxWidth) || h > static_cast<std::uint32_t>(maxHeight)) {
    Log::Warning("png: " + std::to_string(w) + "x" + std::to_string(h) + " is larger than " + std::to_string(maxWidth) + "x" +
                 std::to_string(maxHeight) + "; refused");
    return false;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SurfacePtr decoded(stream ? IMG_LoadPNG_RW(stream) : nullptr);
  if (stream) SDL_RWclose(stream);
  SurfacePtr rgba(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
  if (!rgba || rgba->w != static_cast<int>(w) || rgba->h != static_cast<int>(h)) {
    Log::Warning("png: cannot decode the picture (" + std::to_string(bytes.size()) + " bytes), refused: " + SDL_GetError());
    return false;
  }
  Image image(rgba->w, rgba->h);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.At(0, y), src + static_cast<std::size_t>(y) * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
  out = std::move(image);
  return true;
}

bool SavePng(const Image& image, const std::string& path) {
  const std::vector<std::uint8_t> bytes = EncodePng(image);
  return !bytes.empty() && Files::WriteAllBytes(path, bytes);
}

}  // namespace engine
