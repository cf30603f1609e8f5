#pragma once
// Picture downloads against an HTTP server of the test's own on the loopback address: what is
// cached, what reaches the callback and the element, and what is refused (a missing file, a body
// that is no picture, bodies and pictures over the limits, a redirect off the web, too many
// redirects). The same cases run over each download back end.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/gfx/screen_image.h"
#include "engine/platform/png_codec.h"
#include "sdk/cloud/nim_helper.h"
#include "sdk/cloud/sdk_manager.h"
#include "tests/sdk/nim_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace {

using sdk::PictureDownloads;
using sdk::SDKManager;

std::string Png(int w, int h) {
  engine::Image image(w, h);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 13 + 1);
  const auto bytes = engine::EncodePng(image);
  return {bytes.begin(), bytes.end()};
}

class Downloads : public NimScene {
 protected:
  void SetUp() override {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(name);
    NimScene::SetUp();
    picture = Png(5, 4);
    server.Route("/pic.png", LoopbackHttpServer::Ok(picture));
    server.Route("/text", LoopbackHttpServer::Ok("hello, I am not a picture"));
    server.Route("/wide.png", LoopbackHttpServer::Ok(Png(PictureDownloads::kMaxSide + 1, 2)));
    server.Route("/huge", LoopbackHttpServer::Ok(std::string(PictureDownloads::kMaxBytes + 1, 'x')));
    server.Route("/huge-undeclared",
                 "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(PictureDownloads::kMaxBytes + 4096, 'x'));
    server.Route("/to-file", LoopbackHttpServer::Found("file:///etc/hostname"));
    server.Route("/to-pic", LoopbackHttpServer::Found("/pic.png"));
    server.Route("/three-hops", LoopbackHttpServer::Found("/two-hops"));
    server.Route("/two-hops", LoopbackHttpServer::Found("/to-pic"));
    server.Route("/four-hops", LoopbackHttpServer::Found("/three-hops"));
    Launch();
    manager = world->CreateNode("SDKManager")->AddComponent<SDKManager>();
    Frames(1);
  }

  // Steps frames until `done` holds, ten seconds at most.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  LoopbackHttpServer server;
  std::string picture;
  SDKManager* manager = nullptr;
};

TEST_F(Downloads, OnlyAPictureWithinTheLimitsIsCachedButTheCallbackAlwaysRuns) {
  struct Case {
    const char* path;
    bool cached;
    const char* logged;
  };
  const Case cases[] = {
      {"/pic.png", true, "mysdk: writeBytes path="},
      {"/to-pic", true, "mysdk: writeBytes path="},
      {"/three-hops", true, "mysdk: writeBytes path="},
      {"/four-hops", false, "redirects"},
      {"/missing.png", false, "404"},
      {"/text", false, "not a picture"},
      {"/wide.png", false, "not a picture, or one larger than"},
      {"/huge", false, "larger than"},
      {"/huge-undeclared", false, "larger than"},
      {"/to-file", false, "mysdk: download failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::LogCapture log;
    const std::string url = server.Url(c.path);
    const std::string id = SDKManager::createIdImgFromUrl(url);
    int calls = 0;
    std::string answered;
    manager->DownloadImageWithCB(url, [&](const std::string& idimg) {
      ++calls;
      answered = idimg;
    });
    EXPECT_EQ(calls, 0);  // never on the caller's stack
    ASSERT_TRUE(FramesUntil([&] { return calls > 0; }));
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answered, id);
    EXPECT_TRUE(log.Contains("mysdk: cbDownloadImageWithCB=" + url));
    EXPECT_TRUE(log.Contains("mysdk: cbDownloadImageWithCB imgid=" + id));
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(SDKManager::checkTextureInLocal(id), c.cached);
    if (c.cached) {
      const engine::TexturePtr loaded = SDKManager::LoadTextureInLocal(id, 287, 119);
      ASSERT_TRUE(loaded);
      EXPECT_EQ(loaded->image.width, 5);
      EXPECT_EQ(loaded->image.height, 4);
    }
  }
}

TEST_F(Downloads, OtherSchemesAreNeverFetched) {
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x.png", "gopher://127.0.0.1/x"}) {
    SCOPED_TRACE(url);
    bool called = false;
    manager->DownloadImageWithCB(url, [&](const std::string&) { called = true; });
    ASSERT_TRUE(FramesUntil([&] { return called; }));
    EXPECT_FALSE(SDKManager::checkTextureInLocal(SDKManager::createIdImgFromUrl(url)));
  }
}

TEST_F(Downloads, DownloadImageShowsThePictureWithoutCaching) {
  auto* image = world->CreateNode("Picture")->AddComponent<engine::ScreenImage>();
  manager->DownloadImage(image, server.Url("/pic.png"));
  ASSERT_TRUE(FramesUntil([&] { return image->sprite != nullptr; }));
  EXPECT_EQ(image->sprite->rect.w, 5);
  EXPECT_EQ(image->sprite->rect.h, 4);
  EXPECT_FALSE(SDKManager::checkTextureInLocal(SDKManager::createIdImgFromUrl(server.Url("/pic.png"))));
}

// A damaged cached picture is dropped and fetched again; the next call shows it.
TEST_F(Downloads, PromotionFetchesWhatIsNotCachedForTheNextCall) {
  sdk::NIMhelper& nim = *sdk::NIMhelper::Instance();
  nim.countryId = "us";
  nim.parlistothergame("Gems,market://gems," + server.Url("/pic.png"));
  const std::string path = SDKManager::getPathFromIdImg(SDKManager::createIdImgFromUrl(server.Url("/pic.png")));
  WriteRaw(path, "damaged");
  auto* image = world->CreateNode("Promotion")->AddComponent<engine::ScreenImage>();
  engine::LogCapture log;
  nim.showOtherGame(image);
  EXPECT_FALSE(image->node()->ActiveSelf());
  EXPECT_TRUE(log.Contains("mysdk: showOtherGame 10"));
  ASSERT_TRUE(FramesUntil([&] { return log.Contains("mysdk: showOtherGame 101"); }));
  nim.showOtherGame(image);
  EXPECT_TRUE(image->node()->ActiveSelf());
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->rect.w, 5);
  EXPECT_EQ(nim.idxOther, 0);
}

TEST_F(Downloads, ADownloadStillRunningEndsWithItsManager) {
  bool called = false;
  manager->DownloadImageWithCB(server.Url(LoopbackHttpServer::kNoAnswer), [&](const std::string&) { called = true; });
  ASSERT_TRUE(FramesUntil([&] { return server.Waiting(); }));
  const auto started = std::chrono::steady_clock::now();
  world->Destroy(manager->node());
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  Frames(3);
  EXPECT_FALSE(called);
}

}  // namespace
