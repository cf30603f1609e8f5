// The JNI back end where a call goes wrong: what the plugin refuses becomes a PluginError naming
// it, with no Java exception left pending and no proxy left registered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "sdk/device/android/jni_env.h"
#include "sdk/device/device_bridge.h"
#include "sdk/device/device_util_client.h"
#include "sdk/device/my_ads_net_a.h"
#include "tests/sdk/jvm/jvm_fixture.h"

namespace jvmtest {
namespace {

using sdk::HostActivity;
using sdk::PluginError;

class SilentProxy : public sdk::PluginProxy {
 public:
  using PluginProxy::PluginProxy;
  void Invoke(const std::string&, const std::vector<sdk::PluginValue>&) override {}
};

// Counts the proxies' control blocks still allocated: a block outlives its proxy while anything
// (a registration's weak reference) still points at it.
template <class T>
struct CountingAllocator {
  using value_type = T;
  explicit CountingAllocator(int* live) : live(live) {}
  template <class U>
  CountingAllocator(const CountingAllocator<U>& other) : live(other.live) {}
  T* allocate(std::size_t n) {
    ++*live;
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
    --*live;
    std::allocator<T>().deallocate(p, n);
  }
  bool operator==(const CountingAllocator& other) const { return live == other.live; }
  int* live;
};

using JniFaults = JvmWorld;

TEST_F(JniFaults, RefusedCallsRaiseAPluginErrorNamingWhatWasRefused) {
  sdk::DeviceBridge& bridge = sdk::DeviceBridge::Current();
  auto getCountry = std::make_shared<SilentProxy>(sdk::DeviceUtilClient::kInterface);
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* error;
  };
  const Case cases[] = {
      {"unknown class", [&] { bridge.NewObject("com.zenko.plugin.util.Nothing", {}); }, "NoClassDefFoundError"},
      {"arguments out of order",
       [&] {
         bridge.NewObject(sdk::DeviceUtilClient::kPluginClass, {getCountry, HostActivity{}});
       },
       "NoSuchMethodError"},
      {"unknown method",
       [&] {
         bridge.NewObject(sdk::DeviceUtilClient::kPluginClass, {HostActivity{}, getCountry})->Call("reboot", {});
       },
       "NoSuchMethodError"},
      {"static method on an instance",
       [&] {
         bridge.NewObject("com.zenko.plugin.util.GameUtil", {})->Call("vibrate", {HostActivity{}, 60, 100});
       },
       "NoSuchMethodError"},
      {"no activity yet",
       [&] {
         StandIns::Set("activity", "none");
         bridge.NewObject(sdk::DeviceUtilClient::kPluginClass, {HostActivity{}, getCountry});
       },
       "the player class has no activity yet"},
  };
  for (const Case& c : cases) {
    StandIns::Reset();
    try {
      c.call();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const PluginError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
    }
    JNIEnv* env = sdk::android::MainEnv();
    EXPECT_FALSE(env->ExceptionCheck()) << c.name;
  }
}

TEST_F(JniFaults, AProxyOfAFailedConstructionIsNotKept) {
  struct Case {
    const char* name;
    const char* interfaceName;
    bool proxyFirst;  // registered before the activity is looked up
    const char* activity;
  };
  const Case cases[] = {
      {"no constructor takes that listener", sdk::MyAdsNetA::kInterface, false, "running"},
      {"no constructor takes that order", sdk::DeviceUtilClient::kInterface, true, "running"},
      {"the activity lookup throws after the proxy", sdk::DeviceUtilClient::kInterface, true, "failing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIns::Set("activity", c.activity);
    int live = 0;
    {
      auto proxy = std::allocate_shared<SilentProxy>(CountingAllocator<SilentProxy>(&live), c.interfaceName);
      sdk::PluginArgs args = {HostActivity{}, proxy};
      if (c.proxyFirst) std::swap(args[0], args[1]);
      EXPECT_THROW(sdk::DeviceBridge::Current().NewObject(sdk::DeviceUtilClient::kPluginClass, args), PluginError);
    }
    EXPECT_EQ(live, 0);
  }
}

TEST_F(JniFaults, AProxyLivesAsLongAsItsPluginObject) {
  int live = 0;
  {
    auto proxy = std::allocate_shared<SilentProxy>(CountingAllocator<SilentProxy>(&live), sdk::DeviceUtilClient::kInterface);
    auto plugin = sdk::DeviceBridge::Current().NewObject(sdk::DeviceUtilClient::kPluginClass, {HostActivity{}, proxy});
    proxy.reset();
    EXPECT_EQ(live, 1);
  }
  EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace jvmtest
