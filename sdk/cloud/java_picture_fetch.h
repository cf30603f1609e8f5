#pragma once
// Picture downloads through the bridge's Java helper (HttpURLConnection). Each download's thread
// attaches itself to the Java VM as a daemon for the transfer and detaches after it.
#ifdef BRIXEL_JNI
#include <memory>

#include "sdk/cloud/picture_fetch.h"

namespace sdk {

// Main thread, after AttachJni. Null when the helper class cannot be found (logged).
std::shared_ptr<PictureFetch> NewJavaPictureFetch();

}  // namespace sdk
#endif
