// A scripted machine for the network tests: a routing table, device files,
// program starts that are recorded and never run, and a clock that only
// sleeping moves.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "network/network_system.h"

class ScriptedNetwork : public NetworkSystem {
 public:
  static constexpr char kEthernetRoutes[] =
      "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n"
      "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
  static constexpr char kNoRoutes[] =
      "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n";

  bool route_readable = true;
  std::string route_table = kNoRoutes;
  std::set<std::string> devices;
  bool can_start = true;
  // Called after every sleep: what changes while the daemon dials.
  std::function<void(ScriptedNetwork&)> after_sleep;

  std::vector<std::vector<std::string>> started;
  int device_checks = 0;
  int sleeps = 0;
  int64_t now_us = 1000;

  bool read_route_table(std::string* text) override {
    if (route_readable) *text = route_table;
    return route_readable;
  }
  bool device_exists(const char* path) override {
    ++device_checks;
    return devices.count(path) != 0;
  }
  bool start_program(const std::vector<std::string>& argv) override {
    started.push_back(argv);
    return can_start;
  }
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  void sleep_us(int64_t duration_us) override {
    now_us += duration_us;
    ++sleeps;
    if (after_sleep) after_sleep(*this);
  }
};
