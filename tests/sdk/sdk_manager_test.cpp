// The SDK manager without downloads: the launch counter, picture ids and cache files, the cache
// itself (a damaged file included) and the screen capture.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/platform/png_codec.h"
#include "sdk/cloud/sdk_manager.h"
#include "tests/sdk/sdk_world.h"

namespace {

using sdk::SDKManager;

using SdkManager = sdktest::SdkWorld;

// The bytes count up in sevens and wrap at 256. A 5 by 4 picture has 80 bytes, all different, so a
// swapped row or channel shows in a comparison.
engine::Image Picture(int w, int h) {
  engine::Image image(w, h);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 7);
  return image;
}

TEST(SdkManagerIds, PictureIdIsTheBase64OfTheAddressWithoutSlashes) {
  struct Case {
    std::string url;
    const char* id;
  };
  // The padding signs stay in the id; only slashes go. In the last case the final three bytes are
  // 53 f7 a8 in hex, which encode as "U/eo" and become "Ueo".
  const Case cases[] = {
      {"a", "YQ=="},
      {"ab", "YWI="},
      {"abc", "YWJj"},
      {"", ""},
      {"http://p/g.png", "aHR0cDovL3AvZy5wbmc="},
      {"http://a.b/pS\xf7\xa8", "aHR0cDovL2EuYi9wUeo"},  // Base64 "...wU/eo"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(SDKManager::createIdImgFromUrl(c.url), c.id);
  }
}

TEST_F(SdkManager, AddressesWhoseBase64DiffersOnlyBySlashesShareOneCacheFile) {
  const std::string a = "http://a.b/pS\xf7\xa8";  // Base64 ends "wU/eo"
  // The last three bytes here are 51 ef e8 in hex, giving "Ue/o" where the other address gives
  // "U/eo". Both shrink to "Ueo", so the id cannot be turned back into an address and is not
  // unique to one.
  const std::string b = "http://a.b/pQ\xef\xe8";  // Base64 ends "wUe/o"
  ASSERT_NE(a, b);
  const std::string path = SDKManager::getPathFromIdImg(SDKManager::createIdImgFromUrl(a));
  EXPECT_EQ(path, SDKManager::getPathFromIdImg(SDKManager::createIdImgFromUrl(b)));
  EXPECT_EQ(path, dir.Join("image_aHR0cDovL2EuYi9wUeo.dat"));
}

TEST_F(SdkManager, TheLaunchCounterGrowsByOnePerStart) {
  // Each pass has a fresh world, but the preferences stay open throughout, so the count must come
  // from the store. The second copy in a world removes itself, which is why one manager is left
  // and the count still equals the pass number.
  for (int start = 1; start <= 3; ++start) {
    engine::World process;  // a new process over the same data folder
    process.CreateNode("SDKManager")->AddComponent<SDKManager>();
    process.Step();
    process.CreateNode("SDKManager")->AddComponent<SDKManager>();  // a later scene's copy: not counted
    process.Step();
    EXPECT_EQ(SDKManager::globalCountPlay, start);
    EXPECT_EQ(engine::Preferences::GetInt(SDKManager::kCountPlayKey), start);
    EXPECT_EQ(process.FindObjects<SDKManager>().size(), 1u);
  }
}

TEST_F(SdkManager, CachedPicturesComeBackAtTheirOwnSize) {
  const std::string id = SDKManager::createIdImgFromUrl("http://p/g.png");
  // A picture that was not cached is an ordinary result: false from the check and a null texture
  // from the load, without an exception.
  EXPECT_FALSE(SDKManager::checkTextureInLocal(id));
  EXPECT_FALSE(SDKManager::LoadTextureInLocal(id, 287, 119));
  const engine::Texture picture(Picture(5, 4));
  SDKManager::SaveTextureInLocal(picture, id);
  EXPECT_TRUE(log.Contains("mysdk: writeBytes path=" + SDKManager::getPathFromIdImg(id)));
  ASSERT_TRUE(SDKManager::checkTextureInLocal(id));
  // The size passed in does not scale the result: the picture keeps its own 5 by 4, with the
  // pixels unchanged.
  const engine::TexturePtr loaded = SDKManager::LoadTextureInLocal(id, 287, 119);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->image.width, 5);
  EXPECT_EQ(loaded->image.height, 4);
  EXPECT_EQ(loaded->image.pixels, picture.image.pixels);
}

TEST_F(SdkManager, ADamagedCacheFileIsDeletedAndReadsAsMissing) {
  const std::string id = SDKManager::createIdImgFromUrl("http://p/broken.png");
  const std::string path = SDKManager::getPathFromIdImg(id);
  // The first text lacks the PNG signature; the second has the right eight bytes followed by junk,
  // so it gets past a signature check and fails only in decoding. The file is written anew in each
  // pass because the load before it deleted it.
  for (const std::string& bytes : {std::string("not a picture"), std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, 'x')}) {
    WriteRaw(path, bytes);
    EXPECT_FALSE(SDKManager::LoadTextureInLocal(id, 287, 119));
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_TRUE(log.Contains("cached picture " + path + " is not a picture"));
}

TEST_F(SdkManager, AFailedCacheWriteIsLoggedNotThrown) {
  const engine::Texture picture(Picture(2, 2));
  // A directory of that name makes the write fail without depending on file permissions, which
  // would not stop a privileged user.
  std::filesystem::create_directory(SDKManager::getPathFromIdImg("taken"));  // a folder where the file goes
  SDKManager::SaveTextureInLocal(picture, "taken");
  // A picture without pixels fails one step earlier, in the encoder, so no file may appear under
  // its id.
  SDKManager::SaveTextureInLocal(engine::Texture(engine::Image()), "empty");
  EXPECT_TRUE(log.Contains("mysdk: ex=cannot write " + SDKManager::getPathFromIdImg("taken")));
  EXPECT_TRUE(log.Contains("mysdk: ex=cannot encode picture empty"));
  EXPECT_FALSE(SDKManager::checkTextureInLocal("empty"));
}

TEST_F(SdkManager, TheScreenIsCapturedAtTheEndOfTheFrame) {
  // The screen size is global and shared with later tests. It is put back before the first fatal
  // check, since a failing ASSERT leaves the function at once.
  const int savedWidth = engine::Screen::width, savedHeight = engine::Screen::height;
  engine::Screen::Set(24, 40);
  auto* camera = Add<engine::Camera>("Main Camera");
  camera->backgroundColor = engine::Color::Rgb(10, 200, 30);
  auto* manager = Add<SDKManager>("SDKManager");
  Steps(1);
  engine::TexturePtr shot;
  int calls = 0;
  // The call only queues the request: the count is still 0 right after it and becomes 1 in the
  // next step. The two steps at the end show that the request is served once and then dropped.
  manager->Screenshot([&](engine::TexturePtr p) {
    shot = std::move(p);
    ++calls;
  });
  EXPECT_EQ(calls, 0);
  Steps(1);
  engine::Screen::Set(savedWidth, savedHeight);
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->image.width, 24);
  EXPECT_EQ(shot->image.height, 40);
  // The last pixel of a 24 by 40 picture, so the capture has to cover the whole screen. Nothing is
  // drawn there, which leaves the camera's background colour at full alpha.
  const std::uint8_t* corner = shot->image.At(23, 39);
  EXPECT_EQ(corner[0], 10);
  EXPECT_EQ(corner[1], 200);
  EXPECT_EQ(corner[2], 30);
  EXPECT_EQ(corner[3], 255);
  Steps(2);
  EXPECT_EQ(calls, 1);
}

}  // namespace
