#pragma once
// The SDK manager: counts app starts ("mem_gl_count_play"), keeps downloaded pictures in a cache
// in the data folder and captures the screen. One instance per process, placed in the first scene;
// it survives scene loads and a later duplicate destroys itself.
//
// A cached picture's file is named after the picture id, which is made from the address: nothing
// taken from outside input reaches a path as it is.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/gfx/image.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/sprite.h"
#include "sdk/cloud/sdk_manager_download.h"

namespace sdk {

class SDKManager : public engine::Component, public engine::ProcessSingleton<SDKManager> {
 public:
  using DownloadCallback = std::function<void(const std::string& idimg)>;
  using ScreenshotCallback = std::function<void(engine::TexturePtr picture)>;

  static constexpr const char* kCountPlayKey = "mem_gl_count_play";
  static inline std::int32_t globalCountPlay = 0;  // app starts, this one included

  // Base64 of the address's bytes with every '/' removed.
  static std::string createIdImgFromUrl(const std::string& url);
  // "<data folder>/image_<id>.dat".
  static std::string getPathFromIdImg(const std::string& idimg);
  static bool checkTextureInLocal(const std::string& textureId);
  // The cached picture at its own size (w x h is where it would start on an engine that needs
  // one); none when there is no cache file. A file that is no picture is deleted, so that the next
  // download replaces it.
  static engine::TexturePtr LoadTextureInLocal(const std::string& textureId, int w, int h);
  // Writes the picture as PNG; a failure is logged.
  static void SaveTextureInLocal(const engine::Texture& texture, const std::string& textureId);

  // Downloads and caches the picture, then calls cbload(picture id) on the main thread, also when
  // the download failed. Main thread.
  void DownloadImageWithCB(const std::string& url, DownloadCallback cbload);
  // Downloads the picture and shows it in `img` (not cached). Main thread.
  void DownloadImage(engine::ScreenImage* img, const std::string& url);
  // At the end of this frame, passes a picture of the whole screen to cb.
  void Screenshot(ScreenshotCallback cb);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static engine::Routine CaptureAtEndOfFrame(ScreenshotCallback cb);

  std::unique_ptr<PictureDownloads> downloads_ = std::make_unique<PictureDownloads>();
};

// The whole picture as a sprite, pivot at its bottom-left corner.
engine::SpritePtr WholePictureSprite(engine::TexturePtr picture);

}  // namespace sdk
