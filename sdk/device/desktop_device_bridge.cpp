#ifndef __ANDROID__
#include "sdk/device/desktop_device_bridge.h"

#include "packages/device_plugin/plugin_classes.h"

namespace sdk {
namespace {

// Lets ToPlugin give two argument types a lambda of their own and leave the rest to a generic one.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Carries the plugin's calls back to the SDK's proxy.
class ForwardingProxy : public device_plugin::Proxy {
 public:
  // Holds the SDK's proxy by shared pointer, so the proxy lives as long as the plugin keeps this
  // wrapper. The target must not be null; ToPlugin checks that.
  explicit ForwardingProxy(std::shared_ptr<PluginProxy> target) : target_(std::move(target)) {}
  const std::string& InterfaceName() const override { return target_->InterfaceName(); }
  void Invoke(const std::string& method, const std::vector<device_plugin::Value>& args) override {
    std::vector<PluginValue> values;
    // Each value moves from the plugin's variant into the bridge's by the type it holds.
    for (const auto& arg : args) values.push_back(std::visit([](const auto& v) -> PluginValue { return v; }, arg));
    target_->Invoke(method, values);
  }

 private:
  std::shared_ptr<PluginProxy> target_;
};

// For HostActivity and proxies the exact overloads win over the generic lambda, which copies plain
// values. The lambdas all name Arg as result because std::visit needs a single return type.
device_plugin::Args ToPlugin(const PluginArgs& args) {
  device_plugin::Args out;
  for (const auto& arg : args)
    out.push_back(std::visit(Overloaded{[](const HostActivity&) -> device_plugin::Arg { return device_plugin::Activity{}; },
                                        [](const std::shared_ptr<PluginProxy>& proxy) -> device_plugin::Arg {
                                          // A null proxy is passed on as a typed null pointer,
                                          // whereas the Android bridge throws for it.
                                          if (!proxy) return std::shared_ptr<device_plugin::Proxy>();
                                          return std::make_shared<ForwardingProxy>(proxy);
                                        },
                                        [](const auto& value) -> device_plugin::Arg { return value; }},
                             arg));
  return out;
}

// Runs a plugin call, its faults becoming the bridge's error.
template <class Work>
auto Translated(Work&& work) {
  // Catches PluginFault and keeps its text; other exceptions pass through unchanged. It also works
  // for void calls, as returning a void expression is allowed.
  try {
    return work();
  } catch (const device_plugin::PluginFault& fault) {
    throw PluginError(fault.what());
  }
}

class DesktopObject : public PluginObject {
 public:
  DesktopObject(std::string className, std::unique_ptr<device_plugin::PluginInstance> instance)
      : className_(std::move(className)), instance_(std::move(instance)) {}

  void Call(const std::string& method, const PluginArgs& args) override {
    Translated([&] { instance_->Call(method, ToPlugin(args)); });
  }
  void CallStatic(const std::string& method, const PluginArgs& args) override {
    // Needs just the class name; the instance takes no part.
    Translated([&] { device_plugin::CallStatic(className_, method, ToPlugin(args)); });
  }

 private:
  std::string className_;
  std::unique_ptr<device_plugin::PluginInstance> instance_;
};

class Desktop : public DeviceBridge {
 public:
  std::unique_ptr<PluginObject> NewObject(const std::string& className, const PluginArgs& args) override {
    return Translated(
        [&] { return std::make_unique<DesktopObject>(className, device_plugin::NewInstance(className, ToPlugin(args))); });
  }
};

}  // namespace

DeviceBridge& DesktopBridge() {
  static Desktop bridge;
  return bridge;
}

}  // namespace sdk
#endif
