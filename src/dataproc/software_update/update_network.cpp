/*
 * Passes the software update's network requests on to the process's network functions, or to
 * whatever object the atomic pointer names when update_network() is called.
 */
#include "dataproc/software_update/update_network.h"

#include <glib.h>

#include <atomic>

#include "network/network_thread.h"

namespace {

constexpr gulong kUpdatePollPeriodUs = 1000000;

class ProcessUpdateNetwork : public UpdateNetwork {
 public:
  bool available() override { return network_available(); }
  bool lock(int lock) override { return lockNetwork(lock); }
  bool start_download(const std::string& source, const std::string& destination) override {
    return startNetworkDownload(source, destination);
  }
  NetworkStatus status() override { return getNetworkStatus(); }
  void abort() override { abortNetworkTransfer(); }
  void wait_poll_period() override { g_usleep(kUpdatePollPeriodUs); }
};

std::atomic<UpdateNetwork*> installed_update_network{nullptr};

}  // namespace

// Stores the bare pointer without taking ownership: the object must outlive its installation and
// any reference that update_network() has already returned.
void set_update_network(UpdateNetwork* network) { installed_update_network.store(network); }

UpdateNetwork& update_network() {
  static ProcessUpdateNetwork process_network;
  UpdateNetwork* installed = installed_update_network.load();
  return installed != nullptr ? *installed : process_network;
}
