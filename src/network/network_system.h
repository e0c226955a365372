// What the network thread asks of the machine: the routing table, device
// files, starting the point-to-point daemon, the clocks and sleeping. The
// thread takes it as an interface so tests drive it with a scripted one
// whose clock moves when the thread sleeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock_source.h"

class NetworkSystem : public ClockSource {
 public:
  virtual ~NetworkSystem() = default;

  // The whole text of the routing table; false when it cannot be read.
  virtual bool read_route_table(std::string* text) = 0;
  virtual bool device_exists(const char* path) = 0;
  // Starts the program without waiting for it; false when it cannot start.
  virtual bool start_program(const std::vector<std::string>& argv) = 0;
  virtual void sleep_us(int64_t duration_us) = 0;
};

// The machine itself: "/proc/net/route", the device files, programs started
// without a shell, the program clock.
NetworkSystem& machine_network_system();

// True when the routing table names a point-to-point or Ethernet interface
// ("ppp" or "eth" anywhere in its text).
bool route_table_has_link(const std::string& route_table);

// The route test: the table can be read and has such a link.
bool network_route_up(NetworkSystem& system);
