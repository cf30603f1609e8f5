#include "sdk/device/url_opener.h"

#include "engine/core/log.h"

#include "sdk/device/device_bridge.h"

#ifdef BRIXEL_JNI
#include "sdk/device/android/jni_url.h"
#endif
#ifndef __ANDROID__
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;
#endif

namespace sdk {
namespace {

UrlOpener::Handler& TheHandler() {
  static UrlOpener::Handler handler;
  return handler;
}

#ifndef __ANDROID__
bool HasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as no display.
    if (value && *value) return true;
  }
  return false;
}

void OpenWithSystem(const std::string& url) {
  if (!HasDisplay()) {
    engine::Log::Info("mysdk: open " + url + " (no display to open it on)");
    return;
  }
  std::string program = "xdg-open";
  // argv takes non-const char pointers, so the text is copied into modifiable locals.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno, so strerror gets that result.
  const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (error != 0) {
    engine::Log::Info("mysdk: open " + url + " (xdg-open is not available: " + std::strerror(error) + ")");
    return;
  }
  engine::Log::Info("mysdk: open " + url);
  // xdg-open may wait for the browser it starts; reap it off the main thread.
  std::thread([pid] {
    int status = 0;
    // Only an interrupted wait is retried; the child's exit or another error ends the thread.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}
#endif

}  // namespace

void UrlOpener::Open(const std::string& url) {
  if (TheHandler()) return TheHandler()(url);
#ifdef BRIXEL_JNI
  if (DeviceBridge::IsJni()) return android::OpenUrl(url);
#endif
#ifndef __ANDROID__
  OpenWithSystem(url);
#endif
}

void UrlOpener::SetHandler(Handler handler) { TheHandler() = std::move(handler); }

}  // namespace sdk
