#pragma once
// Opens a URL in whatever the system has for it (the store, the browser). Over JNI (Android, or
// the desktop once a Java VM was attached) through an intent of the host activity; on the desktop
// otherwise with xdg-open, started directly with the URL as its one argument (no shell), or only
// logged when there is no display or no xdg-open. Main thread.
#include <functional>
#include <string>

namespace sdk {

class UrlOpener {
 public:
  using Handler = std::function<void(const std::string& url)>;

  // Throws when the system refuses the URL.
  static void Open(const std::string& url);
  // Opens through this handler instead (tests); an empty one restores the system's.
  static void SetHandler(Handler handler);
};

}  // namespace sdk
