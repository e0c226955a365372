// The gateway link in one process for end-to-end tests: the real source
// stack of the options' link variant (with the replay and capture the
// options name) over a scripted wire, the real gateway bus with the drivers
// the test attaches, and the thread's loop, all under a manual clock that
// each pass moves on by 10 ms; DC packets are kept. Nothing sleeps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "comm/buses/bus_rs422.h"
#include "comm/link/data_comm_setup.h"
#include "comm/link/data_comm_thread.h"
#include "comm/link/gateway_sources.h"
#include "comm/scripted_source.h"
#include "link_test_support.h"
#include "packets/comm_in_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

namespace link_test {

class GatewayLinkHarness {
 public:
  static constexpr int64_t kPassUs = 10'000;

  GatewayLinkHarness() {
    while (auto* command = ThreadComm::comm_in_pop()) delete command;
    KeptDcPackets::clear();
    take_log_lines();
  }
  ~GatewayLinkHarness() {
    if (started_) loop.finish();
    KeptDcPackets::clear();
  }
  GatewayLinkHarness(const GatewayLinkHarness&) = delete;
  GatewayLinkHarness& operator=(const GatewayLinkHarness&) = delete;

  // Before start: the driver joins the gateway bus, after those attached
  // before it. It is not owned and must outlive the harness.
  void attach(Comm::Driver& driver) { drivers_.push_back(&driver); }

  // Before start: the simulation master and its GPS source when the stack
  // start_on makes holds them.
  Comm::SimMasterDataSource* sim_master = nullptr;
  Comm::GpsSimDataSource* gps_sim = nullptr;

  // Before start: the program's planter-feature record and readiness tracker.
  void add_features_and_readiness() {
    comm.features = std::make_unique<Comm::PlanterFeatureStatus>(comm.row_map, poster);
    comm.comm_ready = std::make_unique<Comm::CommReady>(poster, clock, comm.modes);
    comm.readiness = comm.comm_ready.get();
  }

  // The sources under the gateway bus, bottom first; returns the top one.
  using SourceStack = std::function<Comm::DataSource&(std::vector<std::unique_ptr<Comm::DataSource>>& sources,
                                                      const Comm::CommModes& modes, ClockSource& clock)>;

  // Builds the link as the options say and resets it; the link's time 0.
  bool start() {
    return start_on([this](std::vector<std::unique_ptr<Comm::DataSource>>& sources, const Comm::CommModes& modes,
                           ClockSource& bus_clock) -> Comm::DataSource& {
      auto wire = std::make_unique<ScriptedSource>();
      wire_ = wire.get();
      Comm::DataSource& bottom = *sources.emplace_back(std::move(wire));
      return Comm::stack_gateway_sources(sources, bottom, modes, bus_clock);
    });
  }

  // The same with the gateway bus over the sources stack makes.
  bool start_on(const SourceStack& stack) {
    started_ = loop.start([this, &stack](const Comm::CommModes& modes, ClockSource& bus_clock) {
      Comm::LinkBuses buses;
      Comm::DataSource& top = stack(buses.sources, modes, bus_clock);
      auto bus = std::make_unique<Comm::BusRs422>(top, modes, bus_clock);
      for (Comm::Driver* driver : drivers_) bus->attach(*driver);
      Comm::set_gateway_bus(buses, std::move(bus));
      buses.sim_master = sim_master;
      buses.gps_sim = gps_sim;
      if (!gateway_driver) buses.install_gateway = nullptr;
      return buses;
    });
    start_us_ = clock.monotonic_us();
    start_wall_us_ = clock.wall_us();
    return started_;
  }

  // Runs a pass every 10 ms up to and including the link time until_us.
  void run_until(int64_t until_us) {
    while (elapsed_us() <= until_us) {
      loop.pass();
      clock.advance_us(kPassUs);
    }
  }

  int64_t elapsed_us() { return clock.monotonic_us() - start_us_; }
  // A wall time as link time.
  int64_t link_time_us(int64_t wall_us) const { return wall_us - start_wall_us_; }
  // The bottom of start's stack: the bytes the link reads and writes.
  ScriptedSource& wire() { return *wire_; }

  // Before start: whether the link variant's gateway driver joins the bus.
  bool gateway_driver = true;
  ManualClock clock{5'000'000};
  Comm::DcPoster poster{KeptDcPackets::inbox()};
  Comm::DataComm comm{clock, poster};
  Comm::DataCommLoop loop{comm};

 private:
  std::vector<Comm::Driver*> drivers_;
  ScriptedSource* wire_ = nullptr;
  bool started_ = false;
  int64_t start_us_ = 0;
  int64_t start_wall_us_ = 0;
};

// A script line: the words, then the bytes as one "0x" word.
inline std::string script_line(const std::string& words, std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string line = words + " 0x";
  for (const uint8_t byte : bytes) {
    line += kDigits[byte >> 4];
    line += kDigits[byte & 0x0F];
  }
  return line + "\n";
}

}  // namespace link_test
