#pragma once
// Opening a URL on Android: an ACTION_VIEW intent started by the host activity.
#ifdef __ANDROID__
#include <string>

namespace sdk::android {

// Main thread. Throws PluginError when no app takes the URL.
void OpenUrl(const std::string& url);

}  // namespace sdk::android
#endif
