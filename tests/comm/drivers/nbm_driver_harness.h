// Test harness of the down-force module driver: a driver over a manual
// clock and a kept DC inbox, with recorded services; access to its private
// state; and helpers that ask a record's request and hand it an answer as
// the row bus would, or hand it gateway packets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "comm/datasets/posted_packets.h"
#include "comm/drivers/nbm.h"
#include "comm/link/comm_modes.h"
#include "comm/periph/nbm_messages.h"
#include "comm/periph/rs485_registry.h"
#include "options/options.h"
#include "support/clean_options_test.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

namespace Comm {

struct NbmTestAccess {
  static Rs485PeriphHooks& hooks(Nbm& driver) { return driver; }
  static NbmRecord& record(Nbm& driver, int index) { return driver.records_.at(static_cast<std::size_t>(index)); }
  static void set_state(Nbm& driver, int index, int state) { driver.set_state(record(driver, index), state); }
};

}  // namespace Comm

namespace nbm_test {

using Comm::NbmCommand;
using Access = Comm::NbmTestAccess;

class NbmDriverHarness : public CleanOptionsTest {
 protected:
  // A driver on path, not yet enabled.
  std::unique_ptr<Comm::Nbm> make_driver(int path) {
    return std::make_unique<Comm::Nbm>(
        path, Comm::Nbm::Services{
                  .clock = clock,
                  .poster = posted.poster(),
                  .modes = modes,
                  .set_powerup = [this](uint8_t state, uint8_t wanted) { powerups.emplace_back(state, wanted); },
                  .set_tk_sim_mode = [this](int mode) { tk_sim_modes.push_back(mode); },
                  .sim_base_name = [this] { return sim_base; },
                  .firmware_file = dir.file("kv.hex"),
                  .sim_folder = dir.path(),
              });
  }

  // A row-bus driver registered with the row bus and enabled.
  std::unique_ptr<Comm::Nbm> make_row_bus_driver() {
    auto driver = make_driver(Comm::kBusKindRs485);
    driver->nbm_init(registry);
    driver->enable(1);
    return driver;
  }

  // A gateway driver, enabled.
  std::unique_ptr<Comm::Nbm> make_gateway_driver() {
    auto driver = make_driver(Comm::kBusKindGateway);
    driver->enable(1);
    return driver;
  }

  // Asks record index for its request in slot with the command slots
  // cleared as the bus clears them; the commands placed, or nothing when
  // none is sent.
  static std::vector<NbmCommand> ask(Comm::Nbm& driver, int index, int slot) {
    Comm::rs485_periph& periph = Access::record(driver, index).periph;
    std::fill_n(periph.request.begin() + Comm::kRs485CommandOffset, Comm::kRs485CommandSlots * Comm::kRs485CommandSize,
                uint8_t{0});
    periph.reply_buckets.fill(0);
    periph.request_data_len = 0;
    periph.slot = slot;
    if (!Access::hooks(driver).get_request(periph)) return {};
    std::vector<NbmCommand> commands;
    for (int i = 0; i < Comm::kRs485CommandSlots; ++i) {
      NbmCommand command{};
      std::copy_n(periph.request.begin() + Comm::kRs485CommandOffset + i * Comm::kRs485CommandSize,
                  Comm::kRs485CommandSize, command.begin());
      if (command[0] != 0) commands.push_back(command);
    }
    return commands;
  }

  // The request data written with the last request of record index.
  static std::vector<uint8_t> request_data(Comm::Nbm& driver, int index) {
    const Comm::rs485_periph& periph = Access::record(driver, index).periph;
    const auto begin = periph.request.begin() + Comm::kRs485RequestHeaderSize;
    return {begin, begin + periph.request_data_len};
  }

  // Hands record index the answer to its current request: the special code
  // in header byte 2 and the data-2 block from byte 26.
  static void answer(Comm::Nbm& driver, int index, const std::vector<uint8_t>& data2, uint8_t special = 0) {
    Comm::rs485_periph& periph = Access::record(driver, index).periph;
    periph.response.fill(0);
    periph.response[2] = special;
    periph.response[22] = static_cast<uint8_t>(data2.size());
    std::copy(data2.begin(), data2.end(), periph.response.begin() + Comm::kRs485ResponseHeaderSize);
    Access::hooks(driver).on_response(periph);
  }

  // The bus giving up on record index's request.
  static void time_out(Comm::Nbm& driver, int index) {
    Comm::rs485_periph& periph = Access::record(driver, index).periph;
    periph.active = false;
    Access::hooks(driver).on_error(periph, Comm::RS485_ERROR_TIMEOUT);
  }

  // A gateway packet from the module: group 1, sub 1, message and data.
  static std::vector<uint8_t> module_packet(uint16_t message, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> packet(data.empty() ? Comm::kIncabHeaderLength : Comm::kIncabHeaderLength + data.size() + 2);
    packet[1] = static_cast<uint8_t>(data.size());
    Comm::set_incab_id(packet, (Comm::kNbmIdTopBits << 24) | message);
    std::copy(data.begin(), data.end(), packet.begin() + Comm::kIncabHeaderLength);
    return packet;
  }

  static void receive(Comm::Nbm& driver, uint16_t message, const std::vector<uint8_t>& data) {
    driver.process_read_data(module_packet(message, data));
  }

  // The packet of one write turn, empty when nothing is sent.
  static std::vector<uint8_t> write_turn(Comm::Nbm& driver) {
    std::array<uint8_t, Comm::kIncabMaxPacketLength> packet{};
    const int length = driver.get_write_data(packet);
    return {packet.begin(), packet.begin() + std::max(length, 0)};
  }

  // The message number of a written packet; -1 for none.
  static int message_of(const std::vector<uint8_t>& packet) {
    return packet.empty() ? -1 : Comm::incab_pgn(Comm::incab_id(packet));
  }

  // The data bytes of a written packet.
  static std::vector<uint8_t> data_of(const std::vector<uint8_t>& packet) {
    const std::span<const uint8_t> data = Comm::incab_data(packet);
    return {data.begin(), data.end()};
  }

  // The debug-log lines since the last call, without their line ends.
  static std::vector<std::string> log_lines() { return take_log_line_texts(); }

  static int count_lines(const std::vector<std::string>& lines, const std::string& part) {
    return count_lines_containing(lines, part);
  }

  // Brings record index of a row-bus driver to RUNNING the way the module would.
  static void bring_up(Comm::Nbm& driver, int index) {
    ask(driver, index, 2);
    answer(driver, index, {0, 0, 0, 0, 0});
    ask(driver, index, 2);
    answer(driver, index, std::vector<uint8_t>(71, 1));
    ask(driver, index, 2);
    answer(driver, index, {1, 2, 3, 4});
  }

  TempDir dir;
  ManualClock clock;
  PostedPackets posted;
  Comm::CommModes modes;
  Comm::Rs485Registry registry{modes, clock};
  std::vector<std::pair<uint8_t, uint8_t>> powerups;
  std::vector<int> tk_sim_modes;
  std::string sim_base = "data";
};

}  // namespace nbm_test
