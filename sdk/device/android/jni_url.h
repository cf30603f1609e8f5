#pragma once
// Opening a URL over JNI: an ACTION_VIEW intent started by the host activity.
#ifdef BRIXEL_JNI
#include <string>

namespace sdk::android {

// Main thread. Throws PluginError when no app takes the URL.
void OpenUrl(const std::string& url);

}  // namespace sdk::android
#endif
