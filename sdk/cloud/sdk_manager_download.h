#pragma once
// Picture downloads, each on a thread of its own: http and https only (redirects too, at most
// three), a size limit on the body, time-outs, and the picture decoded within bounds before it
// reaches the main thread through the dispatcher. The bytes come from the platform's back end
// (picture_fetch.h). Dropping this object cancels the downloads still
// running and waits for their threads.
#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "engine/gfx/image.h"

namespace sdk {

class PictureFetch;

class PictureDownloads {
 public:
  static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
  static constexpr long kConnectTimeoutSeconds = 10;
  static constexpr long kTimeoutSeconds = 30;
  static constexpr int kMaxRedirects = 3;
  static constexpr int kMaxSide = 2048;  // pixels, either way

  // On the main thread; none when the download failed or brought no picture (logged).
  using Done = std::function<void(engine::TexturePtr picture)>;

  PictureDownloads() = default;
  ~PictureDownloads();
  PictureDownloads(const PictureDownloads&) = delete;
  PictureDownloads& operator=(const PictureDownloads&) = delete;

  // Main thread.
  void Start(const std::string& url, Done done);

 private:
  struct Job {
    std::shared_ptr<std::atomic<bool>> finished;
    std::jthread thread;
  };
  static void Run(std::stop_token stop, PictureFetch* fetch, const std::string& url, Done done, std::atomic<bool>& finished);

  std::list<Job> jobs_;
};

}  // namespace sdk
