#include "sdk/cloud/sdk_manager_download.h"

#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/png_codec.h"
#include "sdk/cloud/picture_fetch.h"
#include "sdk/device/main_thread_dispatcher.h"
#include "sdk/device/service_boundary.h"

namespace sdk {
namespace {

// The PNG decoder's lazy set-up is not known to be safe from two threads at once.
bool Decode(const std::vector<std::uint8_t>& bytes, engine::Image& picture) {
  static std::mutex decoding;
  std::lock_guard guard(decoding);
  return engine::DecodePng(bytes, picture, PictureDownloads::kMaxSide, PictureDownloads::kMaxSide);
}

}  // namespace

// All are told to stop first, so that the joins that follow wait for one second at most.
PictureDownloads::~PictureDownloads() {
  for (Job& job : jobs_) job.thread.request_stop();
}

void PictureDownloads::Start(const std::string& url, Done done) {
  jobs_.remove_if([](const Job& job) { return job.finished->load(); });
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::jthread thread([fetch = PictureFetch::ForPlatform(), url, done = std::move(done), finished](std::stop_token stop) mutable {
    Run(stop, fetch.get(), url, std::move(done), *finished);
  });
  jobs_.push_back({std::move(finished), std::move(thread)});
}

void PictureDownloads::Run(std::stop_token stop, PictureFetch* fetch, const std::string& url, Done done,
                           std::atomic<bool>& finished) {
  std::vector<std::uint8_t> body;
  std::string error = "no download back end";
  auto picture = std::make_shared<engine::Image>();
  bool ok = fetch && fetch->Fetch(url, stop, body, error);
  if (ok && !Decode(body, *picture)) {
    ok = false;
    error = "not a picture, or one larger than " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide);
  }
  if (stop.stop_requested()) {
    engine::Log::Info("mysdk: download cancelled url=" + url);
  } else {
    if (!ok) engine::Log::Warning("mysdk: download failed url=" + url + ": " + error);
    CatchAndLog([&] {
      MainThreadDispatcher::Instance().Enqueue(
          [done = std::move(done), picture, ok] { done(ok ? engine::MakeTexture(std::move(*picture)) : nullptr); });
    });
  }
  finished.store(true);
}

}  // namespace sdk
