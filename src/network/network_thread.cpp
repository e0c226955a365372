// The network thread: one turn of the process's network state machine per
// second.
#include "network/network_thread.h"

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

constexpr std::chrono::seconds kTurnPeriod{1};

}  // namespace

// The machine is created on first use and shared by the wrappers below, so they act on the same
// record as the thread.
NetworkMachine& network_machine() {
  static NetworkMachine machine(machine_network_system());
  return machine;
}

bool lockNetwork(int lock) { return network_machine().lock(lock); }

bool startNetworkUpload(const std::string& path) { return network_machine().start_upload(path); }

bool startNetworkDownload(const std::string& source, const std::string& destination) {
  return network_machine().start_download(source, destination);
}

bool abortNetworkTransfer() { return network_machine().abort_transfer(); }

NetworkStatus getNetworkStatus() { return network_machine().status(); }

// Reads the routing table on the spot without the machine or its mutex, so the answer can differ
// from the state that getNetworkStatus() reports.
bool network_available() { return !opt::disable_network && network_route_up(machine_network_system()); }

StopFlag& network_stop_flag() {
  static StopFlag flag;
  return flag;
}

void network_thread_request_stop() { network_stop_flag().request(); }

bool network_thread_stop_requested() { return network_stop_flag().requested(); }

void run_network_thread(NetworkMachine& machine, StopFlag& stop, std::chrono::microseconds period) {
  debug_printf(DLOG_TS "Starting network thread...\n", get_current_time_us());
  machine.clear_status_text();
  // The flag is tested before each turn, so a stop requested before the start runs no turn at all.
  // A turn under way, dialling included, finishes first.
  while (!stop.requested()) {
    machine.turn();
    // The wait starts after the turn ends, so a slow turn pushes the next one back.
    stop.wait_for(period);
  }
  debug_printf(DLOG_TS "Shutting down network thread...\n", get_current_time_us());
}

gpointer network_thread(gpointer) {
  run_network_thread(network_machine(), network_stop_flag(), kTurnPeriod);
  return nullptr;
}
