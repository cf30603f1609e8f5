#include "engine/platform/ttf_font_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                                    "/usr/share/fonts", "/usr/local/share/fonts"};

std::string FindIn(const fs::path& folder, const std::string& fileName) {
  std::error_code ec;
  if (fs::is_regular_file(folder / fileName, ec)) return (folder / fileName).string();
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
  return {};
}

}  // namespace

std::string TtfFontRasterizer::FindFont(const std::string& fileName) {
#ifdef __ANDROID__
  // The APK carries the fonts as assets/fonts/; SDL's file layer reads relative paths from there.
  const std::string asset = "fonts/" + fileName;
  if (SDL_RWops* file = SDL_RWFromFile(asset.c_str(), "rb")) {
    SDL_RWclose(file);
    return asset;
  }
#endif
  if (const char* dir = std::getenv("BRIXEL_FONT_DIR"); dir && *dir)
    if (std::string p = FindIn(dir, fileName); !p.empty()) return p;
  for (const char* folder : kFontFolders)
    if (std::string p = FindIn(folder, fileName); !p.empty()) return p;
  return {};
}

TtfFontRasterizer::TtfFontRasterizer() {
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) {
    Log::Error(std::string("fonts: cannot start SDL_ttf: ") + TTF_GetError() + "; text is not drawn");
    return;
  }
  regularPath_ = FindFont("DejaVuSans.ttf");
  boldPath_ = FindFont("DejaVuSans-Bold.ttf");
  if (regularPath_.empty()) {
    Log::Error(
        "fonts: DejaVuSans.ttf not found ($BRIXEL_FONT_DIR, /usr/share/fonts, /usr/local/share/fonts); "
        "install fonts-dejavu-core. Text is not drawn.");
  } else if (boldPath_.empty()) {
    Log::Warning("fonts: DejaVuSans-Bold.ttf not found; bold text is emboldened from the regular font");
  }
}

TtfFontRasterizer::~TtfFontRasterizer() {
  ReleaseCaches();
  if (ttfStarted_) TTF_Quit();
}

std::size_t TtfFontRasterizer::ReleaseCaches() {
  std::size_t closed = 0;
  for (Face* face : {&regular_, &bold_})
    if (face->font) {
      TTF_CloseFont(std::exchange(face->font, nullptr));
      ++closed;
    }
  return closed;
}

// The point size whose line height (TTF_FontHeight) is pixelHeight: DejaVu's line is taller than
// its point size, so the size is corrected a step or two. Leaves the face at that size.
int TtfFontRasterizer::FitPointSize(Face& face, int pixelHeight) {
  int size = pixelHeight;
  TTF_SetFontSize(face.font, size);
  for (int tries = 0; tries < 4; ++tries) {
    const int h = TTF_FontHeight(face.font);
    if (h <= 0 || h == pixelHeight) break;
    int next = static_cast<int>(std::lround(double(size) * pixelHeight / h));
    if (next == size) next += h > pixelHeight ? -1 : 1;
    size = std::max(1, next);
    TTF_SetFontSize(face.font, size);
  }
  face.pointSize = size;
  face.pointSizeOfHeight[pixelHeight] = size;
  return size;
}

// The face of that weight at the size whose lines are pixelHeight tall; bold is emboldened from
// the regular face when there is no bold file.
TTF_Font* TtfFontRasterizer::FontFor(int pixelHeight, bool bold) {
  const bool ownBold = bold && !boldPath_.empty();
  Face& face = ownBold ? bold_ : regular_;
  if (!face.font) {
    const std::string& path = ownBold ? boldPath_ : regularPath_;
    face.font = TTF_OpenFont(path.c_str(), pixelHeight);
    if (!face.font) {
      Log::Error("fonts: cannot open " + path + ": " + TTF_GetError());
      return nullptr;
    }
    face.pointSize = pixelHeight;
  }
  if (auto known = face.pointSizeOfHeight.find(pixelHeight); known == face.pointSizeOfHeight.end())
    FitPointSize(face, pixelHeight);
  else if (face.pointSize != known->second)
    TTF_SetFontSize(face.font, face.pointSize = known->second);
  TTF_SetFontStyle(face.font, bold && !ownBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  return face.font;
}

Image TtfFontRasterizer::Render(const std::string& utf8, int pixelHeight, bool bold) {
  if (!Ready() || utf8.empty() || pixelHeight <= 0) return {};
  if (pixelHeight > kMaxPixelHeight) {
    Log::Warning("fonts: text " + std::to_string(pixelHeight) + " px tall is drawn " + std::to_string(kMaxPixelHeight) +
                 " px tall");
    pixelHeight = kMaxPixelHeight;
  }
  TTF_Font* font = FontFor(pixelHeight, bold);
  if (!font) return {};
  // Wrap length 0: lines break at '\n' only.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(rendered);
  if (!rgba) {
    Log::Warning("fonts: cannot render \"" + utf8 + "\": " + TTF_GetError());
    return {};
  }
  Image image(rgba->w, rgba->h);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.At(0, y), src + static_cast<std::size_t>(y) * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine
