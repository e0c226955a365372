// Modem detection and dialling.
#include "network/modem.h"

#include <cstdint>

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

constexpr char kPppdPath[] = "/usr/sbin/pppd";
constexpr int64_t kDialPollUs = 1000000;
constexpr int64_t kDialTimeoutUs = 60 * kDialPollUs;

}  // namespace

// Detection goes through the rows in order, so an earlier row wins when several devices exist.
const ModemRow modem_table[kModemTypeCount] = {
    {"/dev/ttyUSB6", "sierra_gsm885"},
    {"/dev/ttyUSB0", "telecom"},
    {"/dev/ttyACM0", "verizonacm"},
};

int detect_modem(NetworkSystem& system) {
  if (opt::x86 || opt::disable_network) return kNoModem;
  for (int type = 0; type < kModemTypeCount; ++type) {
    if (system.device_exists(modem_table[type].device)) return type;
  }
  return kNoModem;
}

std::vector<std::string> pppd_arguments(int modem_type) {
  // kNoModem equals the row count, so this range check also turns it away before the table is
  // indexed.
  if (modem_type < 0 || modem_type >= kModemTypeCount) return {};
  return {kPppdPath, "call", modem_table[modem_type].peer};
}

bool dial_modem(NetworkSystem& system, int modem_type) {
  if (opt::d_network || opt::d_detailed_log) {
    debug_printf(DLOG_TS "Network: dialing modem type %i\n", get_current_time_us(), modem_type);
  }
  const std::vector<std::string> argv = pppd_arguments(modem_type);
  if (argv.empty() || !system.start_program(argv)) {
    debug_printf(DLOG_TS "Error executing pppd\n", get_current_time_us());
    return false;
  }
  const int64_t start_us = system.monotonic_us();
  // The route is tested before the first sleep, so an existing route ends the wait at once.
  while (!network_route_up(system)) {
    // This looks for any known modem, not just the one being dialled.
    if (detect_modem(system) == kNoModem) return false;
    system.sleep_us(kDialPollUs);
    if (system.monotonic_us() - start_us >= kDialTimeoutUs) break;
  }
  // Testing once more after the timeout lets a route that came up during the last sleep still
  // count as success.
  return network_route_up(system);
}
