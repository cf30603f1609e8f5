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
  for (const OpenFont& f : fonts_) TTF_CloseFont(f.font);
  return std::exchange(fonts_, {}).size();
}

// A font whose line height (TTF_FontHeight) is pixelHeight: DejaVu's line is taller than its
// point size, so the size is corrected after opening (a step or two).
TTF_Font* TtfFontRasterizer::OpenSized(int pixelHeight, bool bold) {
  const bool ownBold = bold && !boldPath_.empty();
  const std::string& path = ownBold ? boldPath_ : regularPath_;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelHeight);
  if (!font) {
    Log::Error("fonts: cannot open " + path + ": " + TTF_GetError());
    return nullptr;
  }
  for (int size = pixelHeight, tries = 0; tries < 4; ++tries) {
    const int h = TTF_FontHeight(font);
    if (h <= 0 || h == pixelHeight) break;
    int next = static_cast<int>(std::lround(double(size) * pixelHeight / h));
    if (next == size) next += h > pixelHeight ? -1 : 1;
    size = std::max(1, next);
    TTF_SetFontSize(font, size);
  }
  if (bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  return font;
}

TTF_Font* TtfFontRasterizer::FontFor(int pixelHeight, bool bold) {
  ++uses_;
  for (OpenFont& f : fonts_)
    if (f.pixelHeight == pixelHeight && f.bold == bold) {
      f.lastUse = uses_;
      return f.font;
    }
  TTF_Font* font = OpenSized(pixelHeight, bold);
  if (!font) return nullptr;
  if (fonts_.size() >= kMaxOpenFonts) {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                   [](const OpenFont& a, const OpenFont& b) { return a.lastUse < b.lastUse; });
    TTF_CloseFont(oldest->font);
    fonts_.erase(oldest);
  }
  fonts_.push_back({pixelHeight, bold, font, uses_});
  return font;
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
