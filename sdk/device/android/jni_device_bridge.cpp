#ifdef BRIXEL_JNI
#include "sdk/device/android/jni_device_bridge.h"

#include <vector>

#include "sdk/device/android/jni_env.h"
#include "sdk/device/android/jni_host_activity.h"
#include "sdk/device/android/jni_proxies.h"

namespace sdk::android {
namespace {

// Merges several lambdas into one visitor for std::visit, which picks the overload that fits the
// type held; the guide below lets the compiler deduce the lambda types.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The arguments of one call as JNI values, with the signature their types spell. The local
// references they need live as long as this, and so do the proxies they hand over unless the
// plugin object takes them over.
class CallArgs {
 public:
  CallArgs(JNIEnv* env, const PluginArgs& args) {
    locals_.reserve(args.size());
    for (const auto& arg : args) Add(env, arg);
  }
  std::string Signature() const { return "(" + parameters_ + ")V"; }
  const jvalue* Values() const { return values_.data(); }
  std::vector<std::shared_ptr<PluginProxy>> proxies;
  std::vector<ProxyRegistration> registrations;

 private:
  void Add(JNIEnv* env, const PluginArg& arg) {
    jvalue v{};
    std::visit(Overloaded{[&](const std::string& s) {
                            v.l = Keep(LocalRef(env, env->NewStringUTF(s.c_str())));
                            parameters_ += "Ljava/lang/String;";
                          },
                          [&](bool b) {
                            v.z = b ? JNI_TRUE : JNI_FALSE;
                            parameters_ += "Z";
                          },
                          [&](int i) {
                            v.i = i;
                            parameters_ += "I";
                          },
                          [&](float f) {
                            v.f = f;
                            parameters_ += "F";
                          },
                          [&](const HostActivity&) {
                            v.l = Keep(HostActivityObject(env));
                            parameters_ += "Landroid/app/Activity;";
                          },
                          [&](const std::shared_ptr<PluginProxy>& proxy) {
                            if (!proxy) throw PluginError("a null proxy cannot be passed to the plugin");
                            JavaProxy java = NewJavaProxy(env, proxy);
                            proxies.push_back(proxy);
                            registrations.push_back(std::move(java.registration));
                            v.l = Keep(std::move(java.object));
                            parameters_ += "L" + JniName(proxy->InterfaceName()) + ";";
                          }},
               arg);
    values_.push_back(v);
  }
  jobject Keep(LocalRef ref) {
    locals_.push_back(std::move(ref));
    return locals_.back().get();
  }

  std::string parameters_;
  std::vector<jvalue> values_;
  std::vector<LocalRef> locals_;
};

// The proxies handed to the plugin live as long as the object that may call them.
struct HandedProxies {
  std::vector<std::shared_ptr<PluginProxy>> proxies;
  std::vector<ProxyRegistration> registrations;

  void Take(CallArgs& call) {
    proxies.insert(proxies.end(), call.proxies.begin(), call.proxies.end());
    for (ProxyRegistration& r : call.registrations) registrations.push_back(std::move(r));
    call.proxies.clear();
    call.registrations.clear();
  }
};

class JniObject : public PluginObject {
 public:
  JniObject(std::string className, jobject global, HandedProxies handed)
      : className_(std::move(className)), object_(global), handed_(std::move(handed)) {}

  // Made and dropped on the main thread, like every SDK object that holds one.
  ~JniObject() override {
    try {
      MainEnv()->DeleteGlobalRef(object_);
    } catch (const PluginError&) {
    }
  }

  void Call(const std::string& method, const PluginArgs& args) override {
    JNIEnv* env = MainEnv();
    CallArgs call(env, args);
    jmethodID id = CachedMethod(env, className_, method, call.Signature(), false);
    env->CallVoidMethodA(object_, id, call.Values());
    ThrowIfJavaFailed(env, className_ + "." + method);
    handed_.Take(call);
  }

  void CallStatic(const std::string& method, const PluginArgs& args) override {
    JNIEnv* env = MainEnv();
    CallArgs call(env, args);
    jmethodID id = CachedMethod(env, className_, method, call.Signature(), true);
    env->CallStaticVoidMethodA(CachedClass(env, className_), id, call.Values());
    ThrowIfJavaFailed(env, className_ + "." + method);
    handed_.Take(call);
  }

 private:
  std::string className_;
  jobject object_;
  HandedProxies handed_;
};

class Jni : public DeviceBridge {
 public:
  std::unique_ptr<PluginObject> NewObject(const std::string& className, const PluginArgs& args) override {
    JNIEnv* env = MainEnv();
    CallArgs call(env, args);
    jmethodID constructor = CachedMethod(env, className, "<init>", call.Signature(), false);
    LocalRef local(env, env->NewObjectA(CachedClass(env, className), constructor, call.Values()));
    ThrowIfJavaFailed(env, "new " + className);
    HandedProxies handed;
    handed.Take(call);
    return std::make_unique<JniObject>(className, env->NewGlobalRef(local.get()), std::move(handed));
  }
};

}  // namespace

DeviceBridge& JniBridge() {
  static Jni bridge;
  return bridge;
}

}  // namespace sdk::android
#endif
