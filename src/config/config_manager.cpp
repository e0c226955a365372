#include "config/config_manager.h"

namespace ThreadComm {
namespace {

std::shared_ptr<DUConfigManagerImpl>& config_manager() {
  static std::shared_ptr<DUConfigManagerImpl> manager;
  return manager;
}

}  // namespace

void DUConfigManagerImpl::start() {
  auto manager = std::make_shared<DUConfigManagerImpl>();
  config_manager() = manager;
  manager->thread_ = std::make_unique<std::thread>([manager] { manager->run(); });
}

void DUConfigManagerImpl::stop() {
  const std::shared_ptr<DUConfigManagerImpl>& manager = config_manager();
  if (!manager || !manager->thread_) return;
  manager->post(CONFIG_REQUEST_STOP);
  manager->thread_->join();
  manager->thread_.reset();
}

void DUConfigManagerImpl::post(int32_t kind) {
  auto* request = static_cast<ConfigRequest*>(inbox_.alloc(sizeof(ConfigRequest)));
  request->kind = kind;
  inbox_.post(request);
}

void DUConfigManagerImpl::run() {
  bool stopping = false;
  while (!stopping) {
    auto* request = static_cast<ConfigRequest*>(inbox_.pop_wait(Inbox::kWaitForever));
    stopping = request->kind == CONFIG_REQUEST_STOP;
    release_packet(request);
  }
}

}  // namespace ThreadComm
