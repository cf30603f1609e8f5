#include "sdk/cloud/curl_library.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/log.h"

namespace sdk {
namespace {

// The pointer type comes from the variable passed in, so its declared signature must match the
// library's function.
template <class F>
bool Resolve(void* handle, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  return out != nullptr;
}

const CurlLibrary* Open() {
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    engine::Log::Error(std::string("mysdk: downloads are off, libcurl cannot be loaded: ") + dlerror());
    return nullptr;
  }
  static CurlLibrary lib;
  CURLcode (*globalInit)(long) = nullptr;
  if (!Resolve(handle, "curl_global_init", globalInit) || !Resolve(handle, "curl_easy_init", lib.easyInit) ||
      !Resolve(handle, "curl_easy_setopt", lib.easySetopt) || !Resolve(handle, "curl_easy_perform", lib.easyPerform) ||
      !Resolve(handle, "curl_easy_cleanup", lib.easyCleanup) || !Resolve(handle, "curl_easy_strerror", lib.easyStrerror)) {
    engine::Log::Error("mysdk: downloads are off, libcurl lacks a function we use");
    return nullptr;
  }
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    engine::Log::Error("mysdk: downloads are off, libcurl did not start");
    return nullptr;
  }
  return &lib;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
  static const CurlLibrary* lib = Open();  // thread-safe once
  return lib;
}

bool RestrictToWeb(const CurlLibrary& lib, CURL* curl) {
  // CURLOPT_PROTOCOLS_STR and CURLOPT_REDIR_PROTOCOLS_STR (7.85), and the bit-mask options they
  // replace, by number: whichever the headers know or deprecate.
  constexpr auto kProtocolsText = static_cast<CURLoption>(CURLOPTTYPE_STRINGPOINT + 318);
  constexpr auto kRedirectProtocolsText = static_cast<CURLoption>(CURLOPTTYPE_STRINGPOINT + 319);
  constexpr auto kProtocolsMask = static_cast<CURLoption>(CURLOPTTYPE_LONG + 181);
  constexpr auto kRedirectProtocolsMask = static_cast<CURLoption>(CURLOPTTYPE_LONG + 182);
  if (lib.easySetopt(curl, kProtocolsText, "http,https") == CURLE_OK &&
      lib.easySetopt(curl, kRedirectProtocolsText, "http,https") == CURLE_OK)
    return true;
  constexpr long kWeb = CURLPROTO_HTTP | CURLPROTO_HTTPS;
  return lib.easySetopt(curl, kProtocolsMask, kWeb) == CURLE_OK && lib.easySetopt(curl, kRedirectProtocolsMask, kWeb) == CURLE_OK;
}

}  // namespace sdk
