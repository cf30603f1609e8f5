#include "sdk/cloud/picture_fetch.h"

#include "engine/core/log.h"
#include "sdk/device/device_bridge.h"

#ifdef BRIXEL_CURL
#include "sdk/cloud/curl_picture_fetch.h"
#endif
#ifdef BRIXEL_JNI
#include "sdk/cloud/java_picture_fetch.h"
#endif

namespace sdk {

std::shared_ptr<PictureFetch> PictureFetch::ForPlatform() {
#ifdef BRIXEL_JNI
  if (DeviceBridge::IsJni()) return NewJavaPictureFetch();
#endif
#ifdef BRIXEL_CURL
  return NewCurlPictureFetch();
#else
  engine::Log::Error("mysdk: downloads are off, this build has no download back end");
  return nullptr;
#endif
}

}  // namespace sdk
