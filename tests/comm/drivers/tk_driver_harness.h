// Test harness of the Tessik Connector driver: a driver over a manual
// clock, a kept DC inbox, a recording readiness, a planter-feature record
// and recorded services; access to its private state for forcing states;
// and helpers that ask a connector's request and hand it a row-bus answer
// as the bus would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "comm/datasets/posted_packets.h"
#include "comm/drivers/tessik_conn.h"
#include "comm/features/planter_feature_status.h"
#include "comm/link/comm_modes.h"
#include "comm/periph/command_table.h"
#include "comm/periph/rs485_registry.h"
#include "config_manager/module_row_map.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"

namespace Comm {

// The driver's private state, for tests that start from a given state.
struct TkDriverTestAccess {
  static TkConnector& connector(TessikConn& driver, int index) {
    return *driver.connectors_.at(static_cast<std::size_t>(index));
  }
  static Rs485PeriphHooks& hooks(TessikConn& driver) { return driver; }
  static void set_state(TessikConn& driver, int index, int state) { driver.set_state(connector(driver, index), state); }
  static void set_driver_state(TessikConn& driver, int state) { driver.driver_state_ = state; }
  static void state_step(TessikConn& driver) { driver.state_step(); }
  static bool gateway_seed_data(TessikConn& driver, int index, int message, std::span<const uint8_t> data) {
    return driver.gateway_seed_data(connector(driver, index), message, data);
  }
  static void call_ready(TessikConn& driver, bool reset) { driver.call_ready(reset); }
  static void set_row_count(TessikConn& driver, int rows) { driver.map_.row_count = rows; }
  static void set_seed_transition_state(TessikConn& driver, int state) { driver.seed_transition_state_ = state; }
  static void set_detection_failures(TessikConn& driver, int failures) { driver.detection_failures_ = failures; }
  static int seed_transition_state(const TessikConn& driver) { return driver.seed_transition_state_; }
  static const TkRowMap& row_map(const TessikConn& driver) { return driver.map_; }
  static const RowLoadConfig& row_load(const TessikConn& driver, int row) {
    return driver.row_loads_.at(static_cast<std::size_t>(row));
  }
  static bool seed_demo(const TessikConn& driver) { return driver.seed_demo_; }
  static const TessikConn::Services& services(const TessikConn& driver) { return driver.s_; }
  static uint8_t virtual_incab_status(const TessikConn& driver) { return driver.virtual_incab_status_; }
  static bool gm_updates_allowed(const TessikConn& driver) { return driver.gm_updates_allowed_; }
  static void gateway_snapshot_fetch(TessikConn& driver, int index) {
    driver.gateway_snapshot_fetch(connector(driver, index));
  }
  static void snapshot_data(TessikConn& driver, int index, std::span<const uint8_t> data, int chunk) {
    driver.snapshot_data(connector(driver, index), data, chunk);
  }
  static void live_seed_data(TessikConn& driver, int index, std::span<const uint8_t> data) {
    driver.live_seed_data(connector(driver, index), data);
  }
  static void ls_periph_data(TessikConn& driver, std::span<const uint8_t> data) { driver.ls_periph_data(data); }
  static int firmware_gateway_packet(TessikConn& driver, std::span<uint8_t> packet) {
    return driver.firmware_gateway_packet(packet);
  }
  static void firmware_gateway_answer(TessikConn& driver, int connector, int key, std::span<const uint8_t> data) {
    driver.firmware_gateway_answer(connector, key, data);
  }
};

}  // namespace Comm

namespace tk_test {

using Comm::TkCommand;

class RecordingTkReadiness final : public Comm::TkReadiness {
 public:
  struct Report {
    Comm::TkReadyInfo info;
    Comm::TkReadyRows rows;
    bool reset;
    bool handed_over;
  };
  void tk_all_timeout() override { ++timeouts; }
  void tk_ready(const Comm::TkReadyInfo& info, const Comm::TkReadyRows& rows, bool reset, bool handed_over) override {
    reports.push_back({info, rows, reset, handed_over});
  }
  int timeouts = 0;
  std::vector<Report> reports;
};

class TkDriverHarness : public ::testing::Test {
 protected:
  using Access = Comm::TkDriverTestAccess;

  // A driver in row-bus (omap) or gateway mode, not yet enabled.
  std::unique_ptr<Comm::TessikConn> make_driver(int mode) {
    modes.omap = mode == Comm::kTkModeRowBus;
    return std::make_unique<Comm::TessikConn>(Comm::TessikConn::Services{
        .clock = clock,
        .poster = posted.poster(),
        .modes = modes,
        .readiness = &readiness,
        .features = &features,
        .set_powerup = [this](int port, uint8_t first,
                              uint8_t second) { powerup_pairs.emplace_back(port, first, second); },
        .restart_row_cycle = [this] { ++cycle_restarts; },
        .set_sim_slot_count =
            [this](int count) {
              sim_slot_counts.push_back(count);
              return true;
            },
        .live_seed_periph = [this](bool prepare) { live_seed_calls.push_back(prepare); },
        .send_gateway_packet =
            [this](std::span<const uint8_t> packet) { gateway_packets.emplace_back(packet.begin(), packet.end()); },
        .send_hex_shaft = [this](const std::array<uint8_t, 6>& nibbles) { hex_shaft_mappings.push_back(nibbles); },
        .reset_nbm_sim = [this] { ++nbm_sim_resets; },
        .firmware_dir = firmware_dir,
    });
  }

  // A row-bus driver, enabled and registered on the row bus.
  std::unique_ptr<Comm::TessikConn> make_row_bus_driver() {
    auto driver = make_driver(Comm::kTkModeRowBus);
    driver->set_bus_kind(Comm::kBusKindRs485);
    register_on_row_bus(*driver);
    driver->enable(1);
    return driver;
  }

  // Registers the driver's connectors, dropping those of an earlier driver.
  void register_on_row_bus(Comm::TessikConn& driver) {
    registry.reset_rs485_periphs();
    driver.tessik_conn_init(registry);
  }

  // Asks connector index for its request in slot, with the slots cleared as
  // the bus clears them; the commands placed, or nothing when none is sent.
  static std::vector<TkCommand> ask(Comm::TessikConn& driver, int index, int slot = 0) {
    Comm::rs485_periph& periph = Access::connector(driver, index).periph;
    std::fill_n(periph.request.begin() + Comm::kRs485CommandOffset, Comm::kRs485CommandSlots * Comm::kRs485CommandSize,
                uint8_t{0});
    periph.reply_buckets.fill(0);
    periph.slot = slot;
    if (!Access::hooks(driver).get_request(periph)) return {};
    return commands_of(periph);
  }

  // The commands in the request's three slots, empty slots left out.
  static std::vector<TkCommand> commands_of(const Comm::rs485_periph& periph) {
    std::vector<TkCommand> commands;
    for (int slot = 0; slot < Comm::kRs485CommandSlots; ++slot) {
      TkCommand command{};
      std::copy_n(periph.request.begin() + Comm::kRs485CommandOffset + slot * Comm::kRs485CommandSize,
                  Comm::kRs485CommandSize, command.begin());
      if (command[0] != 0) commands.push_back(command);
    }
    return commands;
  }

  // Hands connector index the answer to its current request as the bus
  // leaves it: the special code in header byte 2, bucket 0 in bytes 3 to
  // 21, the data-2 block from byte 26 and the data-3 block after its CRC.
  static void answer(Comm::TessikConn& driver, int index, const std::vector<uint8_t>& data2, uint8_t special = 0) {
    Comm::rs485_periph& periph = Access::connector(driver, index).periph;
    periph.response.fill(0);
    periph.response[2] = special;
    periph.response[22] = static_cast<uint8_t>(data2.size());
    std::copy(data2.begin(), data2.end(), periph.response.begin() + Comm::kRs485ResponseHeaderSize);
    Access::hooks(driver).on_response(periph);
  }

  // The debug-log lines since the last call, without their line ends.
  static std::vector<std::string> log_lines() {
    std::vector<std::string> lines = take_log_lines();
    for (std::string& line : lines) {
      if (!line.empty() && line.back() == '\n') line.pop_back();
    }
    return lines;
  }

  // The bus giving up on connector index's request.
  static void time_out(Comm::TessikConn& driver, int index) {
    Comm::rs485_periph& periph = Access::connector(driver, index).periph;
    periph.active = false;
    Access::hooks(driver).on_error(periph, Comm::RS485_ERROR_TIMEOUT);
  }

  ManualClock clock;
  PostedPackets posted;
  Comm::CommModes modes;
  RecordingTkReadiness readiness;
  ThreadComm::ModuleRowMap row_map;
  Comm::PlanterFeatureStatus features{row_map, posted.poster()};
  Comm::Rs485Registry registry{modes, clock};
  std::vector<std::tuple<int, uint8_t, uint8_t>> powerup_pairs;
  int cycle_restarts = 0;
  std::vector<int> sim_slot_counts;
  std::vector<bool> live_seed_calls;
  std::vector<std::vector<uint8_t>> gateway_packets;
  std::vector<std::array<uint8_t, 6>> hex_shaft_mappings;
  int nbm_sim_resets = 0;
  // Where the driver reads its firmware images; none are there by default.
  std::string firmware_dir = "./firmware";
};

}  // namespace tk_test
