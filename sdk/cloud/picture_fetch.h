#pragma once
// How PictureDownloads fetches a picture's bytes, on the download's own thread and within its
// limits: libcurl on the desktop; Java's HttpURLConnection over JNI on Android, where there is no
// system libcurl (and on the desktop once a Java VM was attached).
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace sdk {

class PictureFetch {
 public:
  virtual ~PictureFetch() = default;
  // The body of `url`, or false with the reason. Ends early once `stop` is requested.
  virtual bool Fetch(const std::string& url, std::stop_token stop, std::vector<std::uint8_t>& body, std::string& error) = 0;

  // The back end of this platform, made on the main thread (the Java one looks its classes up
  // there); null when there is none (logged).
  static std::shared_ptr<PictureFetch> ForPlatform();
};

}  // namespace sdk
