#ifdef BRIXEL_JNI
#include "sdk/cloud/java_picture_fetch.h"

#include <stop_token>

#include "engine/core/log.h"
#include "sdk/cloud/sdk_manager_download.h"
#include "sdk/device/android/jni_env.h"
#include "sdk/device/device_bridge.h"

namespace sdk {
namespace {

using android::LocalRef;

constexpr const char* kHelperClass = "com.zenko.brixel.bridge.HttpDownload";

// The calling thread on the Java VM while this lives, as a daemon: it never holds up the VM's end.
class VmThread {
 public:
  explicit VmThread(JavaVM* vm) : vm_(vm) {
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("brixel-download"), nullptr};
#ifdef __ANDROID__
    if (vm_->AttachCurrentThreadAsDaemon(&env_, &args) != JNI_OK) env_ = nullptr;
#else
    if (vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env_), &args) != JNI_OK) env_ = nullptr;
#endif
  }
  ~VmThread() {
    if (env_) vm_->DetachCurrentThread();
  }
  VmThread(const VmThread&) = delete;
  VmThread& operator=(const VmThread&) = delete;

  JNIEnv* env() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
};

// The helper's class and methods, looked up on the main thread: a lookup from the download's
// thread would not see the app's classes.
struct Helper {
  JavaVM* vm;
  jclass type;  // a global reference, kept for the process
  jmethodID construct, fetch, cancel;
};

class JavaPictureFetch : public PictureFetch {
 public:
  explicit JavaPictureFetch(Helper helper) : helper_(helper) {}

  bool Fetch(const std::string& url, std::stop_token stop, std::vector<std::uint8_t>& body, std::string& error) override {
    VmThread thread(helper_.vm);
    JNIEnv* env = thread.env();
    if (!env) {
      error = "cannot attach the download's thread to the Java VM";
      return false;
    }
    try {
      body = Transfer(env, url, stop);
      return true;
    } catch (const PluginError& e) {
      error = e.what();
      return false;
    }
  }

 private:
  std::vector<std::uint8_t> Transfer(JNIEnv* env, const std::string& url, std::stop_token stop) const {
    LocalRef download(env, env->NewObject(helper_.type, helper_.construct, static_cast<jint>(PictureDownloads::kMaxBytes),
                                          static_cast<jint>(PictureDownloads::kConnectTimeoutSeconds * 1000),
                                          static_cast<jint>(PictureDownloads::kTimeoutSeconds * 1000),
                                          static_cast<jint>(PictureDownloads::kMaxRedirects)));
    android::ThrowIfJavaFailed(env, "new HttpDownload");
    // A global reference: the stop may come from the main thread.
    Global shared(env, download.get());
    std::stop_callback onStop(stop, [&] { Cancel(shared.object); });
    LocalRef address(env, env->NewStringUTF(url.c_str()));
    android::ThrowIfJavaFailed(env, "the address");
    LocalRef bytes(env, env->CallObjectMethod(download.get(), helper_.fetch, address.get()));
    android::ThrowIfJavaFailed(env, "download");
    auto array = static_cast<jbyteArray>(bytes.get());
    std::vector<std::uint8_t> body(array ? static_cast<std::size_t>(env->GetArrayLength(array)) : 0);
    if (!body.empty()) env->GetByteArrayRegion(array, 0, static_cast<jsize>(body.size()), reinterpret_cast<jbyte*>(body.data()));
    return body;
  }

  struct Global {
    Global(JNIEnv* env, jobject local) : env(env), object(env->NewGlobalRef(local)) {}
    ~Global() { env->DeleteGlobalRef(object); }
    JNIEnv* env;
    jobject object;
  };

  // On whichever thread asks for the stop; each is attached already (the main thread, or the
  // download's own when the stop came first).
  void Cancel(jobject download) const {
    JNIEnv* env = nullptr;
    if (helper_.vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env) return;
    env->CallVoidMethod(download, helper_.cancel);
    if (env->ExceptionCheck()) env->ExceptionClear();
  }

  Helper helper_;
};

Helper LookUpHelper() {
  JNIEnv* env = android::MainEnv();
  return {android::AttachedVm(), android::CachedClass(env, kHelperClass),
          android::CachedMethod(env, kHelperClass, "<init>", "(IIII)V", false),
          android::CachedMethod(env, kHelperClass, "fetch", "(Ljava/lang/String;)[B", false),
          android::CachedMethod(env, kHelperClass, "cancel", "()V", false)};
}

}  // namespace

std::shared_ptr<PictureFetch> NewJavaPictureFetch() {
  try {
    return std::make_shared<JavaPictureFetch>(LookUpHelper());
  } catch (const PluginError& e) {
    engine::Log::Error(std::string("mysdk: downloads are off: ") + e.what());
    return nullptr;
  }
}

}  // namespace sdk
#endif
