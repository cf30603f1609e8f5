/*
 * Invoke copies the call into a dispatcher item, which reads handler_ only when it runs on the
 * main thread, so Detach needs no lock.
 */
#include "sdk/device/main_thread_proxy.h"

#include "sdk/device/main_thread_dispatcher.h"
#include "sdk/device/service_boundary.h"

namespace sdk {

MainThreadProxy::MainThreadProxy(std::string interfaceName, Handler handler)
    : PluginProxy(std::move(interfaceName)), handler_(std::move(handler)) {}

void MainThreadProxy::Invoke(const std::string& method, const std::vector<PluginValue>& args) {
  CatchAndLog([&] {
    // The item shares ownership to keep the proxy alive until it runs, so a proxy must be held by
    // std::shared_ptr.
    MainThreadDispatcher::Instance().Enqueue([self = shared_from_this(), method, args] {
      CatchAndLog([&] {
        if (self->handler_) self->handler_(method, args);
      });
    });
  });
}

}  // namespace sdk
