#include "sdk/cloud/curl_picture_fetch.h"

#include "engine/core/log.h"
#include "sdk/cloud/curl_library.h"
#include "sdk/cloud/sdk_manager_download.h"

namespace sdk {
namespace {

struct Body {
  std::vector<std::uint8_t> bytes;
  bool tooLarge = false;
};

// A body without a declared length (or with a false one) is cut off here.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
  auto& body = *static_cast<Body*>(user);
  const std::size_t n = size * count;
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

// The body of `url`, or false with the reason.
bool CurlFetch(const std::string& url, std::stop_token& stop, Body& body, std::string& error) {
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
  if (!RestrictToWeb(lib, curl)) {
    lib.easyCleanup(curl);
    error = "the download library cannot be kept to http and https; download refused";
    engine::Log::Error("mysdk: picture download of " + url + " refused: " + error);
    return false;
  }
  char message[CURL_ERROR_SIZE] = {};
  lib.easySetopt(curl, CURLOPT_URL, url.c_str());
  lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib.easySetopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(PictureDownloads::kMaxRedirects));
  lib.easySetopt(curl, CURLOPT_FAILONERROR, 1L);
  lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, PictureDownloads::kConnectTimeoutSeconds);
  lib.easySetopt(curl, CURLOPT_TIMEOUT, PictureDownloads::kTimeoutSeconds);
  lib.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(PictureDownloads::kMaxBytes));
  lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, Append);
  lib.easySetopt(curl, CURLOPT_WRITEDATA, &body);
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

class CurlPictureFetch : public PictureFetch {
 public:
  bool Fetch(const std::string& url, std::stop_token stop, std::vector<std::uint8_t>& bytes, std::string& error) override {
    Body body;
    const bool ok = CurlFetch(url, stop, body, error);
    bytes = std::move(body.bytes);
    return ok;
  }
};

}  // namespace

std::shared_ptr<PictureFetch> NewCurlPictureFetch() { return std::make_shared<CurlPictureFetch>(); }

}  // namespace sdk
