// The network thread's view of the machine.
#include "network/network_system.h"

#include <glib.h>

#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "util/command_output.h"

namespace {

constexpr char kRouteTablePath[] = "/proc/net/route";

class MachineNetworkSystem final : public NetworkSystem {
 public:
  bool read_route_table(std::string* text) override {
    std::ifstream in(kRouteTablePath);
    if (!in) return false;
    std::ostringstream content;
    // Reads to the end of the stream without relying on the file size, which /proc files report as
    // 0. The caller's string is written only after a good read.
    content << in.rdbuf();
    if (in.bad()) return false;
    *text = content.str();
    return true;
  }
  bool device_exists(const char* path) override { return g_file_test(path, G_FILE_TEST_EXISTS) != FALSE; }
  bool start_program(const std::vector<std::string>& argv) override { return start_command(argv); }
  int64_t monotonic_us() override { return get_monotonic_time_us(); }
  int64_t wall_us() override { return get_current_time_us(); }
  // g_usleep takes an unsigned count, so a negative duration would turn into a very long sleep.
  void sleep_us(int64_t duration_us) override { g_usleep(static_cast<gulong>(duration_us)); }
};

}  // namespace

NetworkSystem& machine_network_system() {
  // Built on the first call; C++ makes that initialisation happen once even when threads race for
  // it.
  static MachineNetworkSystem system;
  return system;
}

bool route_table_has_link(const std::string& route_table) {
  // A plain substring search: a table naming "eth0" or "ppp0" passes, one naming only "wlan0" does
  // not.
  return route_table.find("ppp") != std::string::npos || route_table.find("eth") != std::string::npos;
}

bool network_route_up(NetworkSystem& system) {
  std::string table;
  return system.read_route_table(&table) && route_table_has_link(table);
}
