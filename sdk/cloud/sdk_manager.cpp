#include "sdk/cloud/sdk_manager.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/draw_list.h"
#include "engine/gfx/scene_renderer.h"
#include "engine/gfx/screen.h"
#include "engine/platform/png_codec.h"
#include "engine/platform/software_rasterizer.h"
#include "engine/store/data_folder.h"
#include "engine/store/preferences.h"
#include "sdk/device/file_handler.h"
#include "sdk/device/service_boundary.h"

namespace sdk {
namespace {

using engine::Log;

std::string Base64(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// The scene drawn as the screen shows it, opaque.
engine::Image CaptureScreen(engine::World& world) {
  engine::DrawList list;
  if (engine::Camera* camera = engine::Camera::Main()) engine::CollectScene(world, *camera, list);
  const int w = engine::Screen::width, h = engine::Screen::height;
  // The cast comes before the multiplication, so the pixel count is computed in std::size_t rather
  // than int.
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(w) * h);
  engine::SoftwareRasterizer().Draw(list, frame.data(), w, h, w);
  engine::Image picture(w, h);
  std::memcpy(picture.pixels.data(), frame.data(), picture.pixels.size());  // RGBA words, alpha 255
  return picture;
}

}  // namespace

void SDKManager::OnCreate() {
  if (!ClaimInstance(this)) return;
  // Counted only after the instance is claimed, so a duplicate does not add a launch; the first
  // launch stores 1.
  globalCountPlay = engine::Preferences::GetInt(kCountPlayKey, 0) + 1;
  engine::Preferences::SetInt(kCountPlayKey, globalCountPlay);
}

void SDKManager::OnDestroy() { downloads_.reset(); }

std::string SDKManager::createIdImgFromUrl(const std::string& url) {
  std::string id = Base64(url);
  // A '/' in the id would act as a directory separator in the path built from it.
  std::erase(id, '/');
  return id;
}

std::string SDKManager::getPathFromIdImg(const std::string& idimg) {
  return engine::DataFolder::Path() + "/image_" + idimg + ".dat";
}

bool SDKManager::checkTextureInLocal(const std::string& textureId) { return FileHandler::isExist(getPathFromIdImg(textureId)); }

engine::TexturePtr SDKManager::LoadTextureInLocal(const std::string& textureId, int /*w*/, int /*h*/) {
  const std::string path = getPathFromIdImg(textureId);
  if (!FileHandler::isExist(path)) return nullptr;
  // The cache holds PNGs the game encoded from pictures of at most kMaxSide x kMaxSide pixels; a
  // file past the size of one stored uncompressed is not read.
  constexpr std::uintmax_t kMaxCachedBytes =
      std::uintmax_t{PictureDownloads::kMaxSide} * PictureDownloads::kMaxSide * 4 + (1 << 20);
  std::error_code ec;
  if (const std::uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > kMaxCachedBytes) {
    Log::Warning("mysdk: cached picture " + path + " is " + std::to_string(size) +
                 " bytes, over its limit; deleted unread, to be downloaded again");
    CatchAndLog([&] { FileHandler::deleteFile(path); });
    return nullptr;
  }
  std::vector<std::uint8_t> bytes;
  CatchAndLog([&] { bytes = FileHandler::readBytes(path); });
  engine::Image picture;
  if (engine::DecodePng(bytes, picture, PictureDownloads::kMaxSide, PictureDownloads::kMaxSide))
    return engine::MakeTexture(std::move(picture));
  Log::Warning("mysdk: cached picture " + path + " is not a picture; deleted, to be downloaded again");
  CatchAndLog([&] { FileHandler::deleteFile(path); });
  return nullptr;
}

void SDKManager::SaveTextureInLocal(const engine::Texture& texture, const std::string& textureId) {
  CatchAndLog([&] {
    const std::vector<std::uint8_t> png = engine::EncodePng(texture.image);
    // Thrown inside the guard, so a failed encoding is logged, no file is written and the caller
    // carries on.
    if (png.empty()) throw std::runtime_error("cannot encode picture " + textureId);
    FileHandler::writeBytes(getPathFromIdImg(textureId), png);
  });
}

void SDKManager::DownloadImageWithCB(const std::string& url, DownloadCallback cbload) {
  Log::Info("mysdk: cbDownloadImageWithCB=" + url);
  downloads_->Start(url, [url, cbload = std::move(cbload)](engine::TexturePtr picture) {
    const std::string id = createIdImgFromUrl(url);
    Log::Info("mysdk: cbDownloadImageWithCB imgid=" + id);
    // Saved before the callback runs, so the callback can already load the picture by its id. The
    // callback also runs after a failed download, so receiving an id does not prove that a file
    // exists.
    if (picture) SaveTextureInLocal(*picture, id);
    if (cbload) cbload(id);
  });
}

void SDKManager::DownloadImage(engine::ScreenImage* img, const std::string& url) {
  downloads_->Start(url, [target = engine::Ref<engine::ScreenImage>(img)](engine::TexturePtr picture) {
    // Nothing happens if the element is gone; a failed download keeps its previous sprite. This
    // path does not write the picture to the cache.
    if (engine::ScreenImage* shown = target.Get(); shown && picture) shown->sprite = WholePictureSprite(std::move(picture));
  });
}

void SDKManager::Screenshot(ScreenshotCallback cb) { StartRoutine(CaptureAtEndOfFrame(std::move(cb))); }

// The callback is taken by value so that it lives in the coroutine's own frame across the wait.
engine::Routine SDKManager::CaptureAtEndOfFrame(ScreenshotCallback cb) {
  co_await engine::EndOfFrame();
  engine::TexturePtr picture = engine::MakeTexture(CaptureScreen(engine::World::Current()));
  if (cb) cb(std::move(picture));
}

engine::SpritePtr WholePictureSprite(engine::TexturePtr picture) {
  auto sprite = std::make_shared<engine::Sprite>();
  // The size is read before the texture is moved away below; the picture must not be null.
  sprite->rect = {0, 0, picture->image.width, picture->image.height};
  sprite->pivot = {0, 0};
  sprite->texture = std::move(picture);
  return sprite;
}

}  // namespace sdk
