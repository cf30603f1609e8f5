/*
 * Fetches a picture with libcurl on a worker thread and hands the result to the main thread. Start
 * opens a thread that goes through Run: Fetch lets the curl callbacks fill a Body, Decode turns
 * those bytes into an image, and a queued call makes the texture and passes it to the caller's
 * callback. A failure travels as false with a reason text and reaches the callback as a null
 * texture. The stop token cancels a running transfer, and the shared finished flag tells a later
 * Start that the job can be removed.
 */
#include "sdk/cloud/sdk_manager_download.h"

#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/png_codec.h"
#include "sdk/cloud/curl_library.h"
#include "sdk/device/main_thread_dispatcher.h"
#include "sdk/device/service_boundary.h"

namespace sdk {
namespace {

// Append fills this while the transfer runs. curl reports a refused chunk as a general write
// error, so tooLarge is what lets Fetch name the real reason.
struct Body {
  std::vector<std::uint8_t> bytes;
  bool tooLarge = false;
};

// A body without a declared length (or with a false one) is cut off here.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
  auto& body = *static_cast<Body*>(user);
  const std::size_t n = size * count;
  // Tested before the insert, so the body stays within 4 * 1024 * 1024 = 4194304 bytes. With
  // 4190000 bytes held, a chunk of 16384 would make 4206384: none of it is stored, and the answer
  // 0 instead of n makes curl abort. A total of exactly 4194304 still passes.
  if (body.bytes.size() + n > PictureDownloads::kMaxBytes) {
    body.tooLarge = true;
    return 0;
  }
  body.bytes.insert(body.bytes.end(), data, data + n);
  return n;
}

// Called at least once a second while a transfer runs: a non-zero answer aborts it.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::stop_token*>(user)->stop_requested() ? 1 : 0;
}

// The schemes are set twice because curl keeps separate lists for the first address and for
// redirect targets. 0x075500 means 7.85.0 (0x55 is 85), where the text form of these options
// begins.
void RestrictToWeb(const CurlLibrary& lib, CURL* curl) {
#if LIBCURL_VERSION_NUM >= 0x075500
  lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  lib.easySetopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
}

// The body of `url`, or false with the reason.
bool Fetch(const std::string& url, std::stop_token& stop, Body& body, std::string& error) {
  const CurlLibrary* loaded = CurlLibrary::Get();
  if (!loaded) {
    error = "no download library";
    return false;
  }
  const CurlLibrary& lib = *loaded;
  CURL* curl = lib.easyInit();
  if (!curl) {
    error = "cannot start a transfer";
    return false;
  }
  char message[CURL_ERROR_SIZE] = {};
  RestrictToWeb(lib, curl);
  lib.easySetopt(curl, CURLOPT_URL, url.c_str());
  lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib.easySetopt(curl, CURLOPT_MAXREDIRS, 3L);
  // Turns an HTTP status of 400 or more into a failed transfer; otherwise the error page would go
  // to Decode as if it were the picture.
  lib.easySetopt(curl, CURLOPT_FAILONERROR, 1L);
  // Keeps curl from using signals for its time-outs, which does not suit transfers on several
  // threads.
  lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, PictureDownloads::kConnectTimeoutSeconds);
  lib.easySetopt(curl, CURLOPT_TIMEOUT, PictureDownloads::kTimeoutSeconds);
  lib.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(PictureDownloads::kMaxBytes));
  lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, Append);
  lib.easySetopt(curl, CURLOPT_WRITEDATA, &body);
  // curl calls Progress only with this set to 0, and cancelling depends on that call.
  lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  lib.easySetopt(curl, CURLOPT_XFERINFODATA, &stop);
  lib.easySetopt(curl, CURLOPT_ERRORBUFFER, message);
  const CURLcode code = lib.easyPerform(curl);
  lib.easyCleanup(curl);
  if (code == CURLE_OK) return true;
  if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
    error = "larger than " + std::to_string(PictureDownloads::kMaxBytes) + " bytes";
  else
    error = message[0] ? message : lib.easyStrerror(code);
  return false;
}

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
  // Removing a job joins its thread, so only those whose flag is set go; joining a running one
  // would block the main thread.
  jobs_.remove_if([](const Job& job) { return job.finished->load(); });
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::jthread thread([url, done = std::move(done), finished](std::stop_token stop) mutable {
    Run(stop, url, std::move(done), *finished);
  });
  jobs_.push_back({std::move(finished), std::move(thread)});
}

void PictureDownloads::Run(std::stop_token stop, const std::string& url, Done done, std::atomic<bool>& finished) {
  Body body;
  std::string error;
  auto picture = std::make_shared<engine::Image>();
  bool ok = Fetch(url, stop, body, error);
  if (ok && !Decode(body.bytes, *picture)) {
    ok = false;
    error = "not a picture, or one larger than " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide);
  }
  if (stop.stop_requested()) {
    engine::Log::Info("mysdk: download cancelled url=" + url);
  } else {
    if (!ok) engine::Log::Warning("mysdk: download failed url=" + url + ": " + error);
    CatchAndLog([&] {
      // The worker stops at the decoded image: the texture is made inside the queued call, on the
      // main thread.
      MainThreadDispatcher::Instance().Enqueue(
          [done = std::move(done), picture, ok] { done(ok ? engine::MakeTexture(std::move(*picture)) : nullptr); });
    });
  }
  // Comes last, so that a Start that sees it joins a thread with nothing left to do but return.
  finished.store(true);
}

}  // namespace sdk
