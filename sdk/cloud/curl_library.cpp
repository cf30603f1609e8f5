/*
 * Loads libcurl at run time and fills a table of function pointers. The first Get does the work
 * and keeps the outcome, so a failure is not retried in the same process.
 */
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
  // Static, because callers keep a pointer to it. The library stays open since these pointers lead
  // into it.
  static CurlLibrary lib;
  CURLcode (*globalInit)(long) = nullptr;
  if (!Resolve(handle, "curl_global_init", globalInit) || !Resolve(handle, "curl_easy_init", lib.easyInit) ||
      !Resolve(handle, "curl_easy_setopt", lib.easySetopt) || !Resolve(handle, "curl_easy_perform", lib.easyPerform) ||
      !Resolve(handle, "curl_easy_cleanup", lib.easyCleanup) ||
      !Resolve(handle, "curl_easy_strerror", lib.easyStrerror)) {
    engine::Log::Error("mysdk: downloads are off, libcurl lacks a function we use");
    return nullptr;
  }
  // Global setup has to succeed before callers get easyInit.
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

}  // namespace sdk
